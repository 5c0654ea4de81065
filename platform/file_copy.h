// Copying one file in place of the desktop's DosCopy: the data, the
// permission bits and the access and write times go to the target, which
// is written beside it under a temporary name and renamed into place, so a
// failed copy never damages an existing target.
#pragma once

#include <sys/stat.h>

#include <expected>
#include <string>

#include "platform/dos_types.h"

namespace vyx {

enum class CopyMode { KeepExisting, ReplaceExisting };

// Copies regular file `from` to `to` (a symbolic link at `to` is followed:
// its target is replaced). ERROR_ACCESS_DENIED when `from` is not a regular
// file, `to` is a directory or another non-regular file, or both name the
// same file; ERROR_FILE_EXISTS when `to` exists and mode is KeepExisting.
APIRET CopyFile(const std::string& from, const std::string& to, CopyMode mode);

// Copies regular file `from` (a link is followed) into the open directory
// dir_fd as the new entry `name`, with its permission bits and times,
// written under a hidden temporary name first: whatever has that name
// stays (ERROR_FILE_EXISTS), and no path is walked again. The copy's
// status, or ERROR_ACCESS_DENIED when `from` is not a regular file.
std::expected<struct stat, APIRET> CopyFileInto(const std::string& from, int dir_fd, const std::string& name);

}  // namespace vyx
