// The printing system as a module loaded at run time: the Qt printing
// backend is also built as the shared module libVYXPRINT.so, which the
// console front end loads only when it prints, so that its other runs
// never load the window system's libraries. A build without Qt has no
// module, and printing reports that it is not available.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "print/print_backend.h"

namespace vyx {

inline constexpr const char* kPrintModuleFile = "libVYXPRINT.so";
// Environment variable naming the module file to load instead (tests).
inline constexpr const char* kPrintModuleEnv = "VYX_PRINTLIB";
// The module's one export: extern "C" vyx::PrintBackend* VyxCreatePrintBackend();
// the backend it makes belongs to the caller.
inline constexpr const char* kPrintModuleSymbol = "VyxCreatePrintBackend";
using CreatePrintBackendFn = PrintBackend* (*)();

// Loads the module (the file VYX_PRINTLIB names, else the one beside the
// program, else the installation's, else by name along the run path and
// the library search path; it stays loaded)
// and makes its backend. The error is a message for the user.
std::expected<std::unique_ptr<PrintBackend>, std::string> LoadPrintModule();

}  // namespace vyx
