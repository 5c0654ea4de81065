// The current drive and the current directory of every drive, kept by the
// program itself as the desktop kept them: the process directory (chdir)
// is shared by all threads and never changed.
//
// Initially every drive's current directory is its root, except the drive
// holding the process directory, whose current directory is that
// directory; that drive is the current drive (else C:, else the first
// mapped drive). A new drive map (ConfigureDrives) starts afresh.
// All functions are thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"

namespace vyx {

// The current drive letter ('A'-'Z'); 0 when no drive is mapped.
char CurrentDrive();

// Makes a mapped drive (either case) current; ERROR_INVALID_DRIVE otherwise.
APIRET SetCurrentDrive(char letter);

// The current directory of a drive in full DOS form ("C:\home\me");
// nullopt when the drive is not mapped.
std::optional<std::string> CurrentDirectory(char letter);

// The current directory's components below the drive root.
std::optional<std::vector<std::string>> CurrentDirectoryComponents(char letter);

// Makes a directory the current directory of its drive (the current drive
// when the path names none; the current drive itself does not change). The
// path may be relative; it is stored with the case found on disk.
// ERROR_INVALID_DRIVE for an unmapped drive, ERROR_PATH_NOT_FOUND when it is
// not an existing directory.
APIRET SetCurrentDirectory(std::string_view dos_path);

}  // namespace vyx
