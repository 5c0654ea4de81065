/*
 * Gathers pieces under one mutex and writes them to the descriptor; the time limit is checked only
 * inside Write, so a final Flush is needed to send the rest.
 */
#include "cli/stream_writer.h"

#include <unistd.h>

#include <cerrno>

namespace vyx {

void StreamWriter::Write(std::string_view piece) {
  const std::lock_guard lock(mutex_);
  pending_.append(piece);
  if (!written_ || pending_.size() >= kGatherBytes || std::chrono::steady_clock::now() - last_write_ >= kGatherTime) {
    WriteOut();
  }
}

bool StreamWriter::Flush() {
  const std::lock_guard lock(mutex_);
  WriteOut();
  return errno_ == 0;
}

int StreamWriter::failed_errno() const {
  const std::lock_guard lock(mutex_);
  return errno_;
}

void StreamWriter::WriteOut() {
  std::size_t done = 0;
  // Loops because write may take only part. After an error errno_ stays set, and later pieces are
  // dropped unwritten.
  while (done < pending_.size() && errno_ == 0) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      errno_ = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
  written_ = true;
  last_write_ = std::chrono::steady_clock::now();
}

}  // namespace vyx
