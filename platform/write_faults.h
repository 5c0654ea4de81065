// A seam in the safe file writers (temporary file, then rename) for tests
// of what a failure leaves behind: an installed hook is asked before each
// step and may make that step fail with an errno value, as a full disk, a
// directory that takes no new file or a failing rename would. Without a
// hook every step runs as usual.
#pragma once

#include <functional>
#include <string_view>

namespace vyx {

enum class WriteStep {
  CreateTemp,  // the temporary file is created (path: its directory)
  Write,       // the data goes into it (path: the temporary file)
  Sync,        // it is flushed to disk (path: the target)
  Rename,      // it is renamed over the target (path: the target)
};

// Returns 0 to let the step run, or the errno value it fails with.
using WriteFaultHook = std::function<int(WriteStep step, std::string_view path)>;

// Installs hook for its lifetime (one at a time; the previous one comes
// back when it ends). Any thread's writers consult it.
class ScopedWriteFault {
 public:
  explicit ScopedWriteFault(WriteFaultHook hook);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

 private:
  WriteFaultHook previous_;
};

// What the installed hook says about a step; 0 without a hook.
int InjectedWriteFault(WriteStep step, std::string_view path);

}  // namespace vyx
