#include "platform/file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    while (!chunk.empty()) {
      const ssize_t w = write(out_fd, chunk.data(), chunk.size());
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return ApiretFromErrno(errno);
      chunk.remove_prefix(static_cast<size_t>(w));
    }
  }
}

}  // namespace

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
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return ERROR_ACCESS_DENIED;
    if (!S_ISREG(dst.st_mode)) return ERROR_ACCESS_DENIED;
    if (mode == CopyMode::KeepExisting) return ERROR_FILE_EXISTS;
  }

  auto temp = CreateTempFile(HostDirName(*target), 0600);
  if (!temp) return temp.error();
  if (const APIRET rc = CopyData(source->get(), temp->fd()); rc != NO_ERROR) return rc;
  if (const int fault = InjectedWriteFault(WriteStep::Write, temp->path()); fault != 0) return ApiretFromErrno(fault);
  if (fchmod(temp->fd(), src.st_mode & 07777) != 0) return ApiretFromErrno(errno);
  const struct timespec times[2] = {src.st_atim, src.st_mtim};
  if (futimens(temp->fd(), times) != 0) return ApiretFromErrno(errno);
  return temp->CommitAs(*target, mode == CopyMode::ReplaceExisting);
}

}  // namespace vyx
