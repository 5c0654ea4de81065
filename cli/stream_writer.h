// Standard output shared by the threads of a search: each writes a finished
// piece (all lines of one file) whole, so that pieces never interleave. The
// first piece goes out at once, later ones gathered for at most a fraction
// of a second or a few kilobytes, so that a reader at the other end of a
// pipe sees results while the search still runs.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace vyx {

class StreamWriter {
 public:
  explicit StreamWriter(int fd) : fd_(fd) {}
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;

  // Adds a whole piece; writes what is gathered when it is due.
  void Write(std::string_view piece);
  // Writes everything gathered. False when some write failed (the reason
  // is in failed_errno()).
  bool Flush();

  int failed_errno() const;

 private:
  void WriteOut();  // with mutex_ held

  static constexpr std::size_t kGatherBytes = 64 * 1024;
  static constexpr std::chrono::milliseconds kGatherTime{50};

  int fd_;
  mutable std::mutex mutex_;
  std::string pending_;
  bool written_ = false;  // something went out already
  std::chrono::steady_clock::time_point last_write_{};
  int errno_ = 0;
};

}  // namespace vyx
