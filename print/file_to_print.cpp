#include "print/file_to_print.h"

#include "platform/dos_file_open.h"
#include "platform/paths.h"

namespace vyx {

std::expected<FileToPrint, FileToPrintError> OpenFileToPrint(std::string_view dos_name) {
  std::optional<std::string> full = FullDosPath(dos_name);
  if (!full) return std::unexpected(FileToPrintError{FileToPrintError::Step::FullName, ERROR_INVALID_DRIVE});
  auto file = OpenDosFile(*full, OpenMode::ReadChecked);
  if (!file) return std::unexpected(FileToPrintError{FileToPrintError::Step::Open, file.error()});
  // Only a regular file is read: a device or a pipe could block the print
  // thread or never end.
  auto info = QueryFileInfo(*file);
  if (!info) return std::unexpected(FileToPrintError{FileToPrintError::Step::Open, info.error()});
  if (info->attributes & (FILE_DIRECTORY | FILE_SYSTEM)) {
    return std::unexpected(FileToPrintError{FileToPrintError::Step::Open, ERROR_ACCESS_DENIED});
  }
  return FileToPrint{std::move(*full), std::move(*file)};
}

}  // namespace vyx
