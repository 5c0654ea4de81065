/*
 * Reads a directory's raw records in blocks and turns the ones that pass into FindEntry values.
 * Record type and mask are tested first, since they need no further system call; what is left gets
 * a statx, an attribute lookup where supported, and a last check of the filter. The lister keeps
 * its buffer and slots between calls, and count_ alone says how many slots are valid.
 * ListDirectory runs the same path once with a lister of its own and copies the result out.
 */
#include "platform/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_attrib.h"
#include "platform/errors.h"

namespace vyx {
namespace {

constexpr size_t kDirBufferSize = 64 * 1024;

bool PassesTypeFilter(unsigned char d_type, EntryFilter filter) {
  // Some file systems leave the type unknown, so such a record passes here and PassesFilter
  // decides once statx has given the real type.
  if (filter == EntryFilter::All || d_type == DT_UNKNOWN) return true;
  return (d_type == DT_DIR) == (filter == EntryFilter::DirectoriesOnly);
}

bool PassesFilter(const FindEntry& entry, EntryFilter filter) {
  if (filter == EntryFilter::All) return true;
  return entry.IsDirectory() == (filter == EntryFilter::DirectoriesOnly);
}

}  // namespace

std::expected<UniqueFd, APIRET> OpenDirectory(const std::string& host_path) {
  const int fd = open(host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  return UniqueFd(fd);
}

std::expected<UniqueFd, APIRET> OpenSubdirectory(int parent_fd, const std::string& name) {
  const int fd = openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  return UniqueFd(fd);
}

// Hands out the slot at count_ without counting it. List raises count_ only when the entry passes,
// so a rejected entry's slot is simply filled again by the next one.
FindEntry& DirectoryLister::NextSlot() {
  if (count_ == entries_.size()) entries_.emplace_back();
  return entries_[count_];
}

APIRET DirectoryLister::List(int dir_fd, const FindMask& mask, EntryFilter filter) {
  count_ = 0;
  if (buffer_.empty()) buffer_.resize(kDirBufferSize);
  // The position belongs to the open directory, so a second List on the same descriptor would
  // start at the end without this.
  if (lseek(dir_fd, 0, SEEK_SET) < 0) return ApiretFromErrno(errno, Missing::Path);

  attr_path_ = "/proc/self/fd/" + std::to_string(dir_fd) + "/";
  const size_t attr_prefix = attr_path_.size();
  bool attrs_supported = true;

  for (;;) {
    const ssize_t got = getdents64(dir_fd, buffer_.data(), buffer_.size());
    if (got == 0) break;
    if (got < 0) {
      const APIRET rc = ApiretFromErrno(errno, Missing::Path);
      count_ = 0;
      return rc;
    }
    for (ssize_t pos = 0; pos < got;) {
      const auto* record = reinterpret_cast<const dirent64*>(buffer_.data() + pos);
      // Advanced before the tests below, because they leave the record with continue.
      pos += record->d_reclen;
      const char* name = record->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (!PassesTypeFilter(record->d_type, filter) || !mask.Matches(name)) continue;

      struct statx sx {};
      if (statx(dir_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kEntryStatxMask, &sx) != 0) {
        if (errno == ENOENT) continue;  // removed meanwhile
        const APIRET rc = ApiretFromErrno(errno);
        count_ = 0;
        return rc;
      }
      std::optional<uint32_t> stored;
      if (attrs_supported) {
        attr_path_.resize(attr_prefix);
        attr_path_ += name;
        // Cleared so that an ENOTSUP left by an earlier call is not taken for this lookup's
        // answer. One real ENOTSUP ends the lookups for the rest of this directory.
        errno = 0;
        stored = ReadDosAttribPath(attr_path_);
        if (!stored && errno == ENOTSUP) attrs_supported = false;
      }
      FindEntry& entry = NextSlot();
      entry.name.assign(name);
      FillEntry(sx, entry.name, stored, entry);
      if (PassesFilter(entry, filter)) ++count_;
    }
  }
  return count_ > 0 ? NO_ERROR : ERROR_NO_MORE_FILES;
}

APIRET ListDirectory(const std::string& host_dir, std::string_view mask, EntryFilter filter,
                     std::vector<FindEntry>& entries) {
  entries.clear();
  auto dir = OpenDirectory(host_dir);
  if (!dir) return dir.error();
  DirectoryLister lister;
  const APIRET rc = lister.List(dir->get(), mask, filter);
  entries.assign(lister.entries().begin(), lister.entries().end());
  return rc;
}

}  // namespace vyx
