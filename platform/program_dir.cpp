/*
 * Reads the /proc/self/exe link for the program's directory, else asks getcwd.
 */
#include "platform/program_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vyx {

std::string ProgramDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path().string();
  std::string cwd;
  // Given a null buffer, glibc allocates the result, which must be freed here.
  if (char* dir = getcwd(nullptr, 0)) {
    cwd = dir;
    std::free(dir);
  }
  return cwd;
}

}  // namespace vyx
