/*
 * Reads a directory's raw records into compact parallel lists and looks up single entries with
 * statx on request. Scan fills the lists, and the index of a name then serves kind, Details and
 * ReadSizes until the next Scan replaces them. Details goes through the scanner's EntryReader,
 * which adds the stored attribute bits, while ReadSizes makes one statx call and touches no shared
 * state.
 */
#include "platform/dir_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_attrib.h"
#include "platform/errors.h"

namespace vyx {
namespace {

constexpr std::size_t kDirBufferSize = 64 * 1024;

DirScanner::Kind KindOf(unsigned char d_type) {
  switch (d_type) {
    case DT_REG: return DirScanner::Kind::File;
    case DT_DIR: return DirScanner::Kind::Directory;
    case DT_LNK: return DirScanner::Kind::Link;
    case DT_UNKNOWN: return DirScanner::Kind::Unknown;
    default: return DirScanner::Kind::Other;
  }
}

}  // namespace

APIRET DirScanner::Scan(int dir_fd, bool fresh) {
  names_.clear();
  offsets_.clear();
  kinds_.clear();
  if (buffer_.empty()) buffer_.resize(kDirBufferSize);
  // A descriptor read before stands at its end; without the rewind a second scan would find no
  // names.
  if (!fresh && lseek(dir_fd, 0, SEEK_SET) < 0) return ApiretFromErrno(errno, Missing::Path);
  for (;;) {
    const ssize_t got = getdents64(dir_fd, buffer_.data(), buffer_.size());
    if (got == 0) return NO_ERROR;
    if (got < 0) {
      const APIRET rc = ApiretFromErrno(errno, Missing::Path);
      // The code is taken from errno first; then the names gathered so far are dropped, so a
      // failure leaves no partial list.
      names_.clear();
      offsets_.clear();
      kinds_.clear();
      return rc;
    }
    for (ssize_t pos = 0; pos < got;) {
      const auto* record = reinterpret_cast<const dirent64*>(buffer_.data() + pos);
      // Records vary in length. Stepping on before the check for "." and ".." lets continue reach
      // the next record.
      pos += record->d_reclen;
      const char* name = record->d_name;
      if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
      // The NUL is stored too, so "ab" followed by "c" gives offsets 0 and 3.
      offsets_.push_back(static_cast<uint32_t>(names_.size()));
      names_.append(name, std::strlen(name) + 1);
      kinds_.push_back(KindOf(record->d_type));
    }
  }
}

std::string_view DirScanner::name(std::size_t i) const {
  const char* start = names_.data() + offsets_[i];
  return {start, std::strlen(start)};
}

bool EntryReader::Read(int dir_fd, const char* name, FindEntry& out, bool stored_attributes, bool dates) {
  struct statx sx {};
  if (statx(dir_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kEntryStatxMask, &sx) != 0) return false;
  std::optional<uint32_t> stored;
  if (stored_attributes && attrs_supported_) {
    // lgetxattr takes no directory descriptor, so the path goes through /proc to stay relative to
    // dir_fd.
    attr_path_.assign("/proc/self/fd/").append(std::to_string(dir_fd)).append("/").append(name);
    // A value that cannot be parsed also gives nullopt without setting errno; clearing it keeps an
    // older ENOTSUP from being taken for this call's.
    errno = 0;
    stored = ReadDosAttribPath(attr_path_);
    if (!stored && errno == ENOTSUP) attrs_supported_ = false;
  }
  out.name.assign(name);
  FillEntry(sx, out.name, stored, out, dates);
  return true;
}

bool DirScanner::Details(int dir_fd, std::size_t i, FindEntry& out, bool stored_attributes, bool dates) {
  return reader_.Read(dir_fd, c_name(i), out, stored_attributes, dates);
}

bool DirScanner::ReadSizes(int dir_fd, std::size_t i, Sizes& out) const {
  struct statx sx {};
  const unsigned mask = STATX_TYPE | STATX_SIZE | STATX_BLOCKS;
  if (statx(dir_fd, names_.data() + offsets_[i], AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, mask,
            &sx) != 0) {
    return false;
  }
  switch (sx.stx_mode & S_IFMT) {
    case S_IFREG: out.kind = Kind::File; break;
    case S_IFDIR: out.kind = Kind::Directory; break;
    case S_IFLNK: out.kind = Kind::Link; break;
    default: out.kind = Kind::Other; break;
  }
  out.size = sx.stx_size;
  // stx_blocks counts 512-byte units whatever the file system's block size: 8 blocks are 4096
  // bytes. A sparse file can have less allocated than its size.
  out.allocated = sx.stx_blocks * 512;
  return true;
}

}  // namespace vyx
