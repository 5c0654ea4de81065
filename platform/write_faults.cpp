/*
 * Lets a test decide what InjectedWriteFault returns by installing a hook for a scope. Each scope
 * puts back the hook it replaced, so nested scopes must end in reverse order.
 */
#include "platform/write_faults.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace vyx {
namespace {

std::mutex g_mutex;
WriteFaultHook g_hook;
std::atomic<bool> g_installed{false};  // spares the lock when no test runs

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteFaultHook hook) {
  std::lock_guard lock(g_mutex);
  previous_ = std::exchange(g_hook, std::move(hook));
  g_installed = static_cast<bool>(g_hook);
}

ScopedWriteFault::~ScopedWriteFault() {
  std::lock_guard lock(g_mutex);
  g_hook = std::move(previous_);
  g_installed = static_cast<bool>(g_hook);
}

int InjectedWriteFault(WriteStep step, std::string_view path) {
  if (!g_installed.load(std::memory_order_relaxed)) return 0;
  WriteFaultHook hook;
  {
    std::lock_guard lock(g_mutex);
    // The hook runs from a copy after the lock is released, so it may call back in here without
    // deadlock.
    hook = g_hook;
  }
  return hook ? hook(step, path) : 0;
}

}  // namespace vyx
