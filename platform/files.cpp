/*
 * Wraps the host's file calls behind DOS-style results: handles are opened by path or by directory
 * and name, then read, written, sought, resized or queried, and failures come back as APIRET
 * codes, except in OpenNoLinkAt. The two queries combine statx data with the stored DOS attributes
 * through FillEntry. Reads and writes move the handle's own file position, which SeekFile sets.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_attrib.h"
#include "platform/errors.h"
#include "platform/host_path.h"

namespace vyx {

std::expected<FileHandle, APIRET> OpenFile(const std::string& host_path, OpenMode mode) {
  if (mode != OpenMode::Read && mode != OpenMode::ReadChecked) {
    // Checked before opening: O_TRUNC would empty the file at once.
    struct stat st {};
    // The owner's write bit is tested because open alone would let root write to a read-only file.
    // A failing stat is not reported here; the open below gives the error.
    if (stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
      return std::unexpected(ERROR_ACCESS_DENIED);
    }
  }
  int flags = O_CLOEXEC | O_NOCTTY;
  switch (mode) {
    case OpenMode::Read:
    case OpenMode::ReadChecked: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::CreateOrReplace: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  // O_NONBLOCK only while opening: a fifo must not hold the caller until
  // a partner opens it.
  FileHandle file(open(host_path.c_str(), flags | O_NONBLOCK, 0666));
  if (!file) return std::unexpected(ApiretForFile(errno, host_path));
  // ReadChecked stays non-blocking, as do handles from OpenCheckedAt and OpenNoLinkAt, so reading
  // a fifo that has a writer but no data fails instead of waiting.
  if (mode != OpenMode::ReadChecked) fcntl(file.get(), F_SETFL, fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  return file;
}

std::expected<FileHandle, APIRET> OpenCheckedAt(int dir_fd, const std::string& name) {
  FileHandle file(openat(dir_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return std::unexpected(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ApiretFromErrno(errno));
  return file;
}

// Returns the raw errno, so a caller can tell a symbolic link (ELOOP, from O_NOFOLLOW) from other
// failures.
std::expected<FileHandle, int> OpenNoLinkAt(int dir_fd, const std::string& name) {
  FileHandle file(openat(dir_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!file) return std::unexpected(errno);
  return file;
}

std::expected<size_t, APIRET> ReadFile(const FileHandle& file, void* buffer, size_t size) {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(file.get(), out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(ApiretFromErrno(errno));
    // Only end of file gives a short count: asking for 16 bytes of a 10-byte file reads 10, then
    // 0, and returns 10.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

APIRET WriteFile(const FileHandle& file, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(file.get(), data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ApiretFromErrno(errno);
    // A write may take only part: if 60 of 100 bytes go out, the next round sends the other 40.
    // After an error, earlier parts are already written.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return NO_ERROR;
}

std::expected<uint64_t, APIRET> SeekFile(const FileHandle& file, int64_t offset, SeekFrom from) {
  const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  const off_t pos = lseek(file.get(), offset, whence);
  if (pos < 0) return std::unexpected(ApiretFromErrno(errno));
  return static_cast<uint64_t>(pos);
}

APIRET SetFileSize(const FileHandle& file, uint64_t size) {
  // off_t is signed, so a larger size would turn negative in the cast below.
  if (size > static_cast<uint64_t>(INT64_MAX)) return ERROR_INVALID_PARAMETER;
  return ftruncate(file.get(), static_cast<off_t>(size)) == 0 ? NO_ERROR : ApiretFromErrno(errno);
}

std::expected<FindEntry, APIRET> QueryFileInfo(const FileHandle& file) {
  struct statx sx {};
  if (statx(file.get(), "", AT_EMPTY_PATH, kEntryStatxMask, &sx) != 0) {
    return std::unexpected(ApiretFromErrno(errno));
  }
  FindEntry entry;
  // No name is known from a handle, so only the stored bit can mark this entry hidden.
  FillEntry(sx, {}, ReadDosAttribFd(file.get()), entry);
  return entry;
}

std::expected<FindEntry, APIRET> QueryPathInfo(const std::string& host_path) {
  struct statx sx {};
  // A symbolic link is described itself, not its target, so it gets FILE_SYSTEM.
  if (statx(AT_FDCWD, host_path.c_str(), AT_SYMLINK_NOFOLLOW, kEntryStatxMask, &sx) != 0) {
    return std::unexpected(ApiretForFile(errno, host_path));
  }
  FindEntry entry;
  // Set before FillEntry, which needs the name for the dot-file test and does not store it.
  entry.name = HostBaseName(host_path);
  FillEntry(sx, entry.name, ReadDosAttribPath(host_path), entry);
  return entry;
}

APIRET DeleteFile(const std::string& host_path) {
  return unlink(host_path.c_str()) == 0 ? NO_ERROR : ApiretForFile(errno, host_path);
}

APIRET DeleteDirectory(const std::string& host_path) {
  if (rmdir(host_path.c_str()) == 0) return NO_ERROR;
  // POSIX lets rmdir report a non-empty directory as EEXIST too.
  return errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ApiretFromErrno(errno, Missing::Path);
}

APIRET CreateDirectory(const std::string& host_path) {
  // The process umask narrows 0777.
  return mkdir(host_path.c_str(), 0777) == 0 ? NO_ERROR : ApiretFromErrno(errno, Missing::Path);
}

}  // namespace vyx
