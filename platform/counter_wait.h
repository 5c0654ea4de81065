// Waiting until shared state reaches a condition ("the started and ended
// counters are equal", "a slot is free") without sleep-polling: a mutex
// and a condition variable. The state itself may be atomics updated
// anywhere, as long as every change is followed by Notify(), or it may be
// changed inside Update().
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vyx {

class CounterWait {
 public:
  // Blocks until pred() is true. pred is evaluated with the lock held.
  template <class Predicate>
  void Wait(Predicate pred) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, pred);
  }

  // As Wait, but gives up after `timeout`; returns pred()'s last value.
  template <class Predicate, class Rep, class Period>
  bool WaitFor(Predicate pred, std::chrono::duration<Rep, Period> timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, pred);
  }

  // Wakes every waiter to test its predicate again. Taking the lock first
  // means a waiter between testing and sleeping cannot miss the change.
  void Notify() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }

  // Runs change() with the lock held, then wakes the waiters.
  template <class Change>
  void Update(Change change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace vyx
