// Where a file to read or rewrite is found, in one order for every tool:
// through an open directory and a name in it (a file met by a walk), else by
// its host path (a file the program was given as one), else by its DOS name
// (a file named by the user or a tool without a walk). Once a better place
// is known the DOS text is never read back as a path: it could name another
// file than the one found.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/files.h"

namespace vyx {

struct FileLocation {
  int dir_fd = -1;             // open directory holding the file, or -1
  std::string_view name;       // the file's name in dir_fd
  std::string_view host_path;  // the host path, or empty
  std::string_view dos_name;   // the DOS name, or empty
};

// Opens the file for reading as OpenMode::ReadChecked does, from the first
// place the location holds (a missing name: ERROR_FILE_NOT_FOUND).
std::expected<FileHandle, APIRET> OpenLocatedFile(const FileLocation& where);

// The host path of a location without an open directory: its host path,
// else the DOS name mapped through the drives; nullopt when that maps to none.
std::optional<std::string> LocatedHostPath(const FileLocation& where);

}  // namespace vyx
