#include "print/print_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/program_dir.h"

namespace vyx {
namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::expected<std::unique_ptr<PrintBackend>, std::string> LoadPrintModule() {
  std::string file = kPrintModuleFile;
  if (const char* override_path = std::getenv(kPrintModuleEnv); override_path && *override_path) {
    file = override_path;
  } else if (const std::string beside = ProgramDirectory() + "/" + kPrintModuleFile; FileExists(beside)) {
    file = beside;
  }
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
