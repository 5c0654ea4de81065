// The program's binding to the hook library VYXHOOK: the library is opened
// by name at run time and its three entries for the program (InitDLL,
// StartInputHook, StopInputHook) are looked up by name.
#pragma once

#include "hook/vyxhook.h"

namespace vyx {

// File name of the hook library.
inline constexpr const char* kHookLibraryFile = "libVYXHOOK.so";
// Environment variable naming the library file to open instead (tests).
inline constexpr const char* kHookLibraryEnv = "VYX_HOOKLIB";

class HookLibrary {
 public:
  HookLibrary() = default;
  ~HookLibrary();  // closes the library
  HookLibrary(const HookLibrary&) = delete;
  HookLibrary& operator=(const HookLibrary&) = delete;

  // Opens the library (once; true at once while it is open): the file
  // named by VYX_HOOKLIB when set, else libVYXHOOK.so in the program's
  // directory, else in the installation's library directory, else along
  // the run path and the system's library search path. False when no file
  // opens or one of the three entries is missing.
  bool Open();
  bool IsOpen() const { return handle_ != nullptr; }

  // The entries; only while the library is open.
  int InitDLL(HAB hab) const { return init_(hab); }
  int StartInputHook() const { return start_(); }
  int StopInputHook() const { return stop_(); }

 private:
  void* handle_ = nullptr;
  int (*init_)(HAB) = nullptr;
  int (*start_)() = nullptr;
  int (*stop_)() = nullptr;
};

}  // namespace vyx
