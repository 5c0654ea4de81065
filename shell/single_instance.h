// One running copy per user: the first copy holds an exclusive flock on a
// lock file for as long as it runs; a second copy finds the lock taken.
#pragma once

#include <string>

namespace vyx {

// $XDG_RUNTIME_DIR/vyx.lock when that variable names a directory, else
// /tmp/vyx-<uid>.lock.
std::string DefaultInstanceLockPath();

class SingleInstanceLock {
 public:
  enum class Result {
    Acquired,     // this copy is the only one; the lock is held
    HeldElsewhere,  // another copy holds the lock
    Unavailable,  // the lock file cannot be used (not ours, cannot be made); nothing is held
  };

  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Tries to take the lock on path (created with mode 0600 when missing; a
  // symbolic link or a file of another user is not used).
  Result Acquire(const std::string& path);

  // Gives the lock back (also done by the destructor).
  void Release();

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace vyx
