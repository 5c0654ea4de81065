// The one place where the name of a file to print (a DOS path, as a file
// line of the output list names it) becomes an open host file.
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

std::expected<FileToPrint, FileToPrintError> OpenFileToPrint(std::string_view dos_name);

}  // namespace vyx
