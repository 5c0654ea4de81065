// For tests of running out of memory: the global allocation functions of a
// test program that links failing_allocator.cpp fail on request.
#pragma once

#include <cstddef>

namespace vyx::testing_alloc {

// While a FailureWindow lives, allocations whose size lies in [lo, hi] fail
// (operator new throws std::bad_alloc, the nothrow form returns null) after
// `skip` of them have been let through. Not for use from several threads.
class FailureWindow {
 public:
  FailureWindow(std::size_t lo, std::size_t hi, int skip = 0);
  ~FailureWindow();
  FailureWindow(const FailureWindow&) = delete;
  FailureWindow& operator=(const FailureWindow&) = delete;
};

}  // namespace vyx::testing_alloc
