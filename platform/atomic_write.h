// Replacing a file's contents so that a failure never loses the old file:
// the data goes to a temporary file in the same directory, is flushed to
// disk, takes the original's permission bits (and owner where permitted)
// and stored DOS attributes (user.DOSATTRIB), and is renamed over the
// original. A symbolic link is followed: its target is replaced and the
// link stays a link.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/temp_file.h"

namespace vyx {

// Writes data to host_path (created when missing, create_mode & ~umask).
// Returns NO_ERROR, or the desktop return code of the failing step; on
// failure the original file is untouched and no temporary file is left.
// A read-only original (no owner write bit) or one that is not a regular
// file is refused with ERROR_ACCESS_DENIED, as the desktop refused to write it.
APIRET WriteFileAtomically(const std::string& host_path, std::string_view data, mode_t create_mode = 0666);

// The same for data written piece by piece: write fills the new file (with
// TempFile::Write) and returns NO_ERROR, or the code of its failure, which
// then leaves the original untouched.
APIRET WriteFileAtomically(const std::string& host_path, const std::function<APIRET(TempFile& file)>& write,
                           mode_t create_mode = 0666);

// As WriteFileAtomically, for text that is the writer's alone (it may hold
// secrets): the file that results has the permission bits 0600 and the
// writer as its owner, also where it replaces a file that others could read.
APIRET WriteOwnerOnlyFileAtomically(const std::string& host_path, std::string_view data);

}  // namespace vyx
