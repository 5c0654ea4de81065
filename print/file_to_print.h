// The one place where the file to print becomes an open host file: the
// exact host path the output list keeps beside a file line when there is
// one, else the DOS name mapped through the drive map.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/files.h"

namespace vyx {

struct FileToPrint {
  std::string full_name;  // the full DOS name
  FileHandle file;        // open for reading
};

// Which step failed, and its return code.
struct FileToPrintError {
  enum class Step { FullName, Open } step;
  APIRET code;
};

// dos_name: the name shown and printed; host_path: the file itself ("" =
// map dos_name).
std::expected<FileToPrint, FileToPrintError> OpenFileToPrint(std::string_view dos_name,
                                                             std::string_view host_path = {});

}  // namespace vyx
