/*
 * Holds the one stderr lock and the status line it guards; the lock is not recursive, so
 * SetStatusLine must not be called while holding it.
 */
#include "cli/console_stderr.h"

namespace vyx {
namespace {

StatusLine* g_status_line = nullptr;  // under StderrMutex()

}  // namespace

std::mutex& StderrMutex() {
  static std::mutex mutex;
  return mutex;
}

void SetStatusLine(StatusLine* line) {
  std::lock_guard lock(StderrMutex());
  g_status_line = line;
}

void ClearStatusLineLocked() {
  if (g_status_line) g_status_line->ClearLocked();
}

}  // namespace vyx
