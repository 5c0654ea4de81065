// The desktop's mutex semaphore discipline: a request waits at most 5 000 ms
// and, on a time-out, tries again without limit. A hung holder therefore
// never makes a waiter give up, but each wait stays bounded so that a stuck
// lock is visible in a debugger as a loop, not a single endless wait.
#pragma once

#include <chrono>
#include <mutex>
#include <thread>

namespace vyx {

class MutexSem {
 public:
  static constexpr std::chrono::milliseconds kTryWait{5000};
  static constexpr std::chrono::milliseconds kRetryPause{500};

  void lock() {
    if (mutex_.try_lock()) return;  // free: no clock read
    while (!mutex_.try_lock_for(kTryWait)) {
      std::this_thread::sleep_for(kRetryPause);
    }
  }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::timed_mutex mutex_;
};

using SemLock = std::lock_guard<MutexSem>;

}  // namespace vyx
