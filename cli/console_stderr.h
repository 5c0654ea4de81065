// Standard error of the console front end, shared by its messages and its
// live progress line: one lock for every writer, and a status line that is
// cleared before a message is written (it is drawn again afterwards).
#pragma once

#include <mutex>

namespace vyx {

// A line kept on the terminal (the progress line).
class StatusLine {
 public:
  virtual ~StatusLine() = default;
  // Removes the line from the terminal; called with the stderr lock held.
  virtual void ClearLocked() = 0;
};

// The lock every writer to stderr holds while it writes.
std::mutex& StderrMutex();

// Installs the status line (nullptr: none); takes the lock.
void SetStatusLine(StatusLine* line);

// With the lock held: clears the status line, if any, before a message.
void ClearStatusLineLocked();

}  // namespace vyx
