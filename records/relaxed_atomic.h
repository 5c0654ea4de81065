// A shared word that several threads read and write without a lock, where a
// reader may see a value one step old (the counters and flags the main
// window only displays). Every access uses relaxed order: it is free of data
// races but orders nothing else; guard related data with a MutexSem.
#pragma once

#include <atomic>

namespace vyx {

template <typename T>
class RelaxedAtomic {
 public:
  constexpr RelaxedAtomic(T initial = T{}) noexcept : value_(initial) {}
  RelaxedAtomic(const RelaxedAtomic&) = delete;
  RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

  T load() const noexcept { return value_.load(std::memory_order_relaxed); }
  void store(T v) noexcept { value_.store(v, std::memory_order_relaxed); }
  operator T() const noexcept { return load(); }
  RelaxedAtomic& operator=(T v) noexcept {
    store(v);
    return *this;
  }

  // Atomic read-modify-write; each returns the new value.
  T operator++() noexcept { return value_.fetch_add(1, std::memory_order_relaxed) + 1; }
  T operator--() noexcept { return value_.fetch_sub(1, std::memory_order_relaxed) - 1; }
  T operator+=(T n) noexcept { return value_.fetch_add(n, std::memory_order_relaxed) + n; }
  T operator-=(T n) noexcept { return value_.fetch_sub(n, std::memory_order_relaxed) - n; }

 private:
  std::atomic<T> value_;
};

}  // namespace vyx
