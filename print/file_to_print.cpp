#include "print/file_to_print.h"

#include "platform/file_location.h"
#include "platform/paths.h"

namespace vyx {

std::expected<FileToPrint, FileToPrintError> OpenFileToPrint(std::string_view dos_name, std::string_view host_path) {
  std::optional<std::string> full = FullDosPath(dos_name);
  if (!full) {
    if (host_path.empty()) return std::unexpected(FileToPrintError{FileToPrintError::Step::FullName, ERROR_INVALID_DRIVE});
    full = std::string(dos_name);  // the file is known by its host path; its name is shown as it was given
  }
  auto file = OpenLocatedFile({-1, {}, host_path, *full});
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
