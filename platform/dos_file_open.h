// Opening a file by its full DOS name (X:\dir\name) as the walk produced it.
#pragma once

#include <expected>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/files.h"

namespace vyx {

// Opens the file dos_name names: first by the host path that keeps the
// name's exact case (the walk took the name from the file system's own
// listing, so this nearly always hits and costs no look-up per component),
// then, when that path does not exist, through the case-insensitive look-up
// of DosToHost. ERROR_INVALID_DRIVE when the name maps to no host path.
std::expected<FileHandle, APIRET> OpenDosFile(std::string_view dos_name, OpenMode mode);

}  // namespace vyx
