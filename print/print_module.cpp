/*
 * Opens the printing module, looks up its factory function and has it make the backend, turning
 * each failing step into a message for the user.
 */
#include "print/print_module.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/install_layout.h"

namespace vyx {
std::expected<std::unique_ptr<PrintBackend>, std::string> LoadPrintModule() {
  const char* override_path = std::getenv(kPrintModuleEnv);
  // An empty variable counts as unset.
  const std::string file =
      override_path && *override_path ? std::string(override_path) : ProgramLibraryFile(kPrintModuleFile);
  // RTLD_NOW makes unresolved functions fail here, where they can be reported. The handle stays
  // open because the backend's code lives in the module.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    return std::unexpected("Printing is not available: the printing module " + file + " cannot be loaded (" +
                           (why ? why : "unknown error") + ").");
  }
  auto create = reinterpret_cast<CreatePrintBackendFn>(::dlsym(handle, kPrintModuleSymbol));
  if (!create) return std::unexpected("Printing is not available: " + file + " is not a printing module.");
  PrintBackend* backend = create();
  if (!backend) return std::unexpected(std::string("Printing is not available: the printing system cannot be started."));
  return std::unique_ptr<PrintBackend>(backend);
}

}  // namespace vyx
