/*
 * Finds a program's libraries and data files by looking beside the program first and then in the
 * installed directory, whose path is relative to the program's own. The two lookups share that
 * order but end differently: a library falls back to its bare name, a data file to an empty
 * string. The overloads that take only a file name supply ProgramDirectory() and the built-in
 * layout.
 */
#include "platform/install_layout.h"

#include <sys/stat.h>

#include "platform/program_dir.h"

// The build defines both from its install directories; a build without
// them lays an installation out the usual way.
#ifndef VYX_INSTALL_LIBRARY_DIR
#define VYX_INSTALL_LIBRARY_DIR "../lib/vyx"
#endif
#ifndef VYX_INSTALL_DATA_DIR
#define VYX_INSTALL_DATA_DIR "../share/vyx"
#endif

namespace vyx {
namespace {

// stat follows symbolic links, so a link to a regular file counts, while a dangling one does not.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Joins by text only: "/opt/bin" and "../lib/vyx" give "/opt/bin/../lib/vyx", and the ".." is left
// to the system to resolve.
std::string Join(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// A relative directory that names the program directory itself.
bool IsSameDirectory(std::string_view relative) { return relative.empty() || relative == "." || relative == "./"; }

}  // namespace

const InstallLayout& BuiltInInstallLayout() {
  // Built once at the first call; the reference stays valid afterwards, which lets it serve as a
  // default argument.
  static const InstallLayout layout{VYX_INSTALL_LIBRARY_DIR, VYX_INSTALL_DATA_DIR};
  return layout;
}

bool IsInstalledProgramDirectory(const std::string& program_directory, const InstallLayout& layout) {
  if (program_directory.empty() || IsSameDirectory(layout.library_dir)) return false;
  return IsDirectory(Join(program_directory, layout.library_dir));
}

std::string ProgramLibraryFile(std::string_view file_name, const std::string& program_directory,
                               const InstallLayout& layout) {
  if (std::string beside = Join(program_directory, file_name); IsRegularFile(beside)) return beside;
  // With a layout that names the program directory itself, this second look would only repeat the
  // first.
  if (!IsSameDirectory(layout.library_dir)) {
    if (std::string installed = Join(Join(program_directory, layout.library_dir), file_name); IsRegularFile(installed)) {
      return installed;
    }
  }
  return std::string(file_name);
}

std::string ProgramLibraryFile(std::string_view file_name) {
  return ProgramLibraryFile(file_name, ProgramDirectory());
}

std::string ProgramDataFile(std::string_view file_name, const std::string& program_directory,
                            const InstallLayout& layout) {
  if (std::string beside = Join(program_directory, file_name); IsRegularFile(beside)) return beside;
  if (IsSameDirectory(layout.data_dir)) return {};
  std::string installed = Join(Join(program_directory, layout.data_dir), file_name);
  return IsRegularFile(installed) ? installed : std::string();
}

std::string ProgramDataFile(std::string_view file_name) { return ProgramDataFile(file_name, ProgramDirectory()); }

}  // namespace vyx
