/*
 * Copies a regular file by filling a temporary file in the target's directory and giving it the
 * final name only once data, permission bits and times are in place, so a half-written copy does
 * not appear under that name. CopyFileInto works relative to an open directory and refuses a taken
 * name; CopyFile takes a full target path and lets the mode decide about replacing. Both move the
 * bytes through CopyData.
 */
#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/temp_file.h"
#include "platform/write_faults.h"

namespace vyx {
namespace {

constexpr size_t kCopyChunk = 1 << 20;

// Copies all bytes from in_fd to out_fd, in the kernel when it can.
APIRET CopyData(int in_fd, int out_fd) {
  for (;;) {
    // Null offsets make each call advance both file positions, so the next round, or the buffer
    // loop below, carries on where the last chunk ended.
    const ssize_t n = copy_file_range(in_fd, nullptr, out_fd, nullptr, kCopyChunk, 0);
    if (n == 0) return NO_ERROR;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return ApiretFromErrno(errno);
    break;  // not supported between these files: copy through a buffer
  }
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t n = read(in_fd, buffer.data(), buffer.size());
    if (n == 0) return NO_ERROR;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ApiretFromErrno(errno);
    std::string_view chunk(buffer.data(), static_cast<size_t>(n));
    // write may accept fewer bytes than offered; the rest stays in chunk and is offered again.
    while (!chunk.empty()) {
      const ssize_t w = write(out_fd, chunk.data(), chunk.size());
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return ApiretFromErrno(errno);
      chunk.remove_prefix(static_cast<size_t>(w));
    }
  }
}

// A new, empty file of a hidden name in dir_fd, and that name.
std::expected<std::pair<UniqueFd, std::string>, APIRET> CreateTempFileAt(int dir_fd) {
  // Only a name that is already taken leads to another try; other errors end the loop at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Random bytes; without them, the try and the process number.
    const uint64_t fallback = static_cast<uint64_t>(attempt) << 32 | static_cast<uint64_t>(getpid());
    uint64_t bits = fallback;
    // A short result may have overwritten part of bits, so the fallback is put back whole. The try
    // number in its upper half gives each attempt a different name.
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) bits = fallback;
    char name[40];
    std::snprintf(name, sizeof name, ".vyx-%016llx.tmp", static_cast<unsigned long long>(bits));
    // O_EXCL ensures the file is new, and mode 0600 keeps the contents to the owner until the
    // source's permissions are applied.
    UniqueFd fd(openat(dir_fd, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd) return std::pair{std::move(fd), std::string(name)};
    if (errno != EEXIST) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  }
  return std::unexpected(ERROR_ACCESS_DENIED);
}

// Gives the file `temp` of dir_fd the name `name` unless that name is taken.
APIRET NameWithoutReplacing(int dir_fd, const std::string& temp, const std::string& name) {
  if (renameat2(dir_fd, temp.c_str(), dir_fd, name.c_str(), RENAME_NOREPLACE) == 0) return NO_ERROR;
  if (errno == EEXIST) return ERROR_FILE_EXISTS;
  // These two mean the flag or the call is not supported; other errors are real failures of the
  // rename.
  if (errno != EINVAL && errno != ENOSYS) return ApiretFromErrno(errno);
  // A file system without that rename: a new link never replaces either.
  if (linkat(dir_fd, temp.c_str(), dir_fd, name.c_str(), 0) != 0) {
    return errno == EEXIST ? ERROR_FILE_EXISTS : ApiretFromErrno(errno);
  }
  (void)unlinkat(dir_fd, temp.c_str(), 0);
  return NO_ERROR;
}

}  // namespace

std::expected<struct stat, APIRET> CopyFileInto(const std::string& from, int dir_fd, const std::string& name) {
  auto source = OpenFile(from, OpenMode::Read);
  if (!source) return std::unexpected(source.error());
  struct stat src {};
  if (fstat(source->get(), &src) != 0) return std::unexpected(ApiretFromErrno(errno));
  if (!S_ISREG(src.st_mode)) return std::unexpected(ERROR_ACCESS_DENIED);
  auto temp = CreateTempFileAt(dir_fd);
  if (!temp) return std::unexpected(temp.error());
  auto& [fd, temp_name] = *temp;
  // Taken from the status read before copying, since reading the source may move its access time.
  const struct timespec times[2] = {src.st_atim, src.st_mtim};
  struct stat copy {};
  APIRET rc = CopyData(source->get(), fd.get());
  // The order matters: writing would change the modification time and can clear set-id bits, so
  // mode and times follow the data. fsync comes before the file gets its name, and fstat last, so
  // that the caller sees the final mode and times.
  if (rc == NO_ERROR && (fchmod(fd.get(), src.st_mode & 07777) != 0 || futimens(fd.get(), times) != 0 ||
                         fsync(fd.get()) != 0 || fstat(fd.get(), &copy) != 0)) {
    rc = ApiretFromErrno(errno);
  }
  if (rc == NO_ERROR) rc = NameWithoutReplacing(dir_fd, temp_name, name);
  if (rc != NO_ERROR) {
    (void)unlinkat(dir_fd, temp_name.c_str(), 0);
    return std::unexpected(rc);
  }
  return copy;
}

APIRET CopyFile(const std::string& from, const std::string& to, CopyMode mode) {
  auto source = OpenFile(from, OpenMode::Read);
  if (!source) return source.error();
  struct stat src {};
  if (fstat(source->get(), &src) != 0) return ApiretFromErrno(errno);
  if (!S_ISREG(src.st_mode)) return ERROR_ACCESS_DENIED;

  const auto target = FollowLinks(to);
  if (!target) return target.error();
  struct stat dst {};
  if (stat(target->c_str(), &dst) == 0) {
    // Equal device and inode mean one file under two names, such as a hard link. This is tested
    // before the mode, so copying a file onto itself gives ERROR_ACCESS_DENIED even with
    // KeepExisting.
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return ERROR_ACCESS_DENIED;
    if (!S_ISREG(dst.st_mode)) return ERROR_ACCESS_DENIED;
    if (mode == CopyMode::KeepExisting) return ERROR_FILE_EXISTS;
  }

  // Being in the target's own directory, the temporary file can take its final name without
  // crossing file systems.
  auto temp = CreateTempFile(HostDirName(*target), 0600);
  if (!temp) return temp.error();
  if (const APIRET rc = CopyData(source->get(), temp->fd()); rc != NO_ERROR) return rc;
  // A non-zero result is an errno value and ends the copy just as a failed write would.
  if (const int fault = InjectedWriteFault(WriteStep::Write, temp->path()); fault != 0) return ApiretFromErrno(fault);
  if (fchmod(temp->fd(), src.st_mode & 07777) != 0) return ApiretFromErrno(errno);
  const struct timespec times[2] = {src.st_atim, src.st_mtim};
  if (futimens(temp->fd(), times) != 0) return ApiretFromErrno(errno);
  // The mode is passed on because the check above saw the target only as it was before the copy.
  return temp->CommitAs(*target, mode == CopyMode::ReplaceExisting);
}

}  // namespace vyx
