/*
 * Loads a shared library at run time and binds three of its functions, all or none. handle_ is set
 * last, so a failed Open leaves the object closed and can be called again.
 */
#include "maintenance/hook_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "platform/install_layout.h"

namespace vyx {
namespace {

void* OpenFile() {
  // An empty value counts as unset; a chosen file that fails to load has no fallback.
  if (const char* chosen = std::getenv(kHookLibraryEnv); chosen && *chosen) {
    return ::dlopen(chosen, RTLD_NOW | RTLD_LOCAL);
  }
  return ::dlopen(ProgramLibraryFile(kHookLibraryFile).c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

HookLibrary::~HookLibrary() {
  if (handle_) ::dlclose(handle_);
}

bool HookLibrary::Open() {
  if (handle_) return true;
  void* handle = OpenFile();
  if (!handle) return false;
  init_ = reinterpret_cast<int (*)(HAB)>(::dlsym(handle, VYXHOOK_INITDLL));
  start_ = reinterpret_cast<int (*)()>(::dlsym(handle, VYXHOOK_STARTINPUTHOOK));
  stop_ = reinterpret_cast<int (*)()>(::dlsym(handle, VYXHOOK_STOPINPUTHOOK));
  if (!init_ || !start_ || !stop_) {
    ::dlclose(handle);
    init_ = nullptr;
    start_ = nullptr;
    stop_ = nullptr;
    return false;
  }
  handle_ = handle;
  return true;
}

}  // namespace vyx
