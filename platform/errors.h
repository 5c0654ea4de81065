// The one table that turns a host errno into the desktop's return code.
#pragma once

#include <string>

#include "platform/dos_types.h"

namespace vyx {

// What a missing name means to the caller: the file itself, or a directory
// on the way to it.
enum class Missing { File, Path };

// The return code for errno value `err`. ENOENT gives ERROR_FILE_NOT_FOUND
// or ERROR_PATH_NOT_FOUND as `missing` says; 0 gives NO_ERROR; a value the
// table does not know gives ERROR_GEN_FAILURE.
APIRET ApiretFromErrno(int err, Missing missing = Missing::File);

// As ApiretFromErrno for a failed call on the file host_path, where ENOENT
// means the file (ERROR_FILE_NOT_FOUND) when its directory exists, else the
// path (ERROR_PATH_NOT_FOUND).
APIRET ApiretForFile(int err, const std::string& host_path);

}  // namespace vyx
