// Waiting until shared state reaches a condition ("the started and ended
// counters are equal", "a slot is free") without sleep-polling: a mutex
// and a condition variable. The state itself may be atomics updated
// anywhere, as long as every change is followed by Notify(), or it may be
// changed inside Update().
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vyx {

class CounterWait {
 public:
  // Blocks until pred() is true. pred is evaluated with the lock held.
  template <class Predicate>
  void Wait(Predicate pred) {
    std::unique_lock lock(mutex_);
    Waiting waiting(waiters_);
    changed_.wait(lock, pred);
  }

  // As Wait, but gives up after `timeout`; returns pred()'s last value.
  template <class Predicate, class Rep, class Period>
  bool WaitFor(Predicate pred, std::chrono::duration<Rep, Period> timeout) {
    std::unique_lock lock(mutex_);
    Waiting waiting(waiters_);
    return changed_.wait_for(lock, timeout, pred);
  }

  // Wakes every waiter to test its predicate again. Taking the lock first
  // means a waiter between testing and sleeping cannot miss the change.
  // With nobody waiting it costs no lock: the fence orders the caller's
  // change before the look at the waiter count, and a waiter counts itself
  // before it tests its predicate, so one of the two sees the other.
  void Notify() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (waiters_.load(std::memory_order_seq_cst) == 0) return;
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
  // Counts a waiter for the time of its wait.
  struct Waiting {
    explicit Waiting(std::atomic<uint32_t>& count) : count_(count) {
      count_.fetch_add(1, std::memory_order_seq_cst);
      std::atomic_thread_fence(std::memory_order_seq_cst);
    }
    ~Waiting() { count_.fetch_sub(1, std::memory_order_seq_cst); }
    std::atomic<uint32_t>& count_;
  };

  std::atomic<uint32_t> waiters_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace vyx
