/*
 * Reads a regular file whole into a buffer that is reused for the next one. The type is checked on
 * the open descriptor, then reading goes on until the end is reported, with Reserve growing the
 * buffer as needed. size_ never exceeds capacity_, and the extra allocated byte holds the NUL.
 */
#include "platform/file_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/errors.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

constexpr size_t kMinCapacity = 64 * 1024;

}  // namespace

bool FileBuffer::Reserve(size_t needed) {
  if (needed <= capacity_) return true;
  // Doubling keeps repeated growth cheap: needing 65537 bytes at a capacity of 65536 gives 131072.
  // If that much cannot be had, the exact need is tried.
  size_t capacity = std::max({needed, capacity_ * 2, kMinCapacity});
  std::unique_ptr<char[]> bigger(new (std::nothrow) char[capacity + 1]);
  if (!bigger) {
    capacity = needed;
    bigger.reset(new (std::nothrow) char[capacity + 1]);
    if (!bigger) return false;
  }
  if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
  data_ = std::move(bigger);
  capacity_ = capacity;
  return true;
}

APIRET FileBuffer::ReadWholeFile(const std::string& host_path) {
  size_ = 0;
  if (data_) data_[0] = '\0';
  // O_NONBLOCK: opening a fifo must not wait for a writer.
  UniqueFd fd(open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return ApiretForFile(errno, host_path);
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return ApiretFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;

  // One byte more than the size, so that the end is seen in the same read.
  if (!Reserve(static_cast<size_t>(st.st_size) + 1)) return ERROR_NOT_ENOUGH_MEMORY;
  for (;;) {
    // Must come before the read: asking for zero bytes returns 0, which would pass for the end of
    // the file.
    if (size_ == capacity_ && !Reserve(capacity_ + 1)) {
      size_ = 0;
      return ERROR_NOT_ENOUGH_MEMORY;
    }
    const ssize_t n = read(fd.get(), data_.get() + size_, capacity_ - size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const APIRET rc = ApiretFromErrno(errno);
      size_ = 0;
      data_[0] = '\0';
      return rc;
    }
    if (n == 0) break;
    size_ += static_cast<size_t>(n);
  }
  data_[size_] = '\0';
  return NO_ERROR;
}

}  // namespace vyx
