/*
 * Replaces the global operator new and delete with forms built on malloc and free, so that a
 * FailureWindow can make allocations of chosen sizes fail.
 */
#include "results/tests/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_armed{false};
std::size_t g_lo = 0;
std::size_t g_hi = 0;
std::atomic<int> g_skip{0};

void* Allocate(std::size_t size) {
  // The counter moves just for sizes in range, as && stops earlier otherwise. fetch_sub returns
  // the old value: with a skip of 2, two requests see 2 and 1 and pass, and the third sees 0 and
  // fails.
  if (g_armed.load(std::memory_order_relaxed) && size >= g_lo && size <= g_hi &&
      g_skip.fetch_sub(1, std::memory_order_relaxed) <= 0) {
    return nullptr;
  }
  // malloc(0) may return null, which would look like a failure.
  return std::malloc(size ? size : 1);
}

}  // namespace

namespace vyx::testing_alloc {

FailureWindow::FailureWindow(std::size_t lo, std::size_t hi, int skip) {
  g_lo = lo;
  g_hi = hi;
  g_skip = skip;
  g_armed = true;
}

FailureWindow::~FailureWindow() { g_armed = false; }

}  // namespace vyx::testing_alloc

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
