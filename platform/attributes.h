// Reading and changing the desktop attribute bits of one file or directory.
// Read-only is the owner write permission; archive, system and hidden are
// kept in the user.DOSATTRIB extended attribute (see file_entry.h for how
// the bits are read). A symbolic link is acted on itself, never its target.
#pragma once

#include <cstdint>
#include <expected>
#include <string>

#include "platform/dos_types.h"

namespace vyx {

// The attributes of the entry at host_path, as a directory listing shows
// them. ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND or another code.
std::expected<uint32_t, APIRET> GetAttributes(const std::string& host_path);

// Gives the entry at host_path the attributes FILE_READONLY, FILE_HIDDEN,
// FILE_SYSTEM and FILE_ARCHIVED as set in `attributes` (FILE_DIRECTORY is
// ignored):
//   read-only set clears every write permission bit; read-only clear gives
//   back the owner write bit (other bits are left as they are);
//   archive, system, hidden are stored in user.DOSATTRIB; when the file
//   system keeps no user attributes, only the bits that the file already
//   shows without one can be asked for (else ERROR_NOT_SUPPORTED).
// A name beginning with "." stays hidden, and a device, fifo or socket
// stays system, whatever is asked. A symbolic link has no permissions or
// stored attributes of its own: asking it for a bit it does not show gives
// ERROR_ACCESS_DENIED, anything else changes nothing.
APIRET SetAttributes(const std::string& host_path, uint32_t attributes);

}  // namespace vyx
