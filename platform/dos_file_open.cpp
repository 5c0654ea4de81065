/*
 * Opens a file by its DOS name in two attempts. ExactHostPath first maps the name onto the drive's
 * root letter for letter, and only when that finds nothing does OpenDosFile turn to DosToHost.
 */
#include "platform/dos_file_open.h"

#include <optional>
#include <string>

#include "platform/drives.h"
#include "platform/paths.h"

namespace vyx {
namespace {

// The host path of X:\path taken in its exact case (root of X: + "/path");
// nullopt for anything else.
std::optional<std::string> ExactHostPath(std::string_view dos_name) {
  if (dos_name.size() < 3 || dos_name[1] != ':' || dos_name[2] != '\\') return std::nullopt;
  std::optional<std::string> host = DriveRoot(dos_name[0]);
  if (!host) return std::nullopt;
  // Starts at the backslash after the colon and merges repeated separators: with root "/",
  // "C:\a\\b" becomes "/a/b".
  for (char c : dos_name.substr(2)) {
    if (c != '\\') {
      host->push_back(c);
    } else if (!host->ends_with('/')) {
      host->push_back('/');
    }
  }
  return host;
}

}  // namespace

std::expected<FileHandle, APIRET> OpenDosFile(std::string_view dos_name, OpenMode mode) {
  if (const std::optional<std::string> exact = ExactHostPath(dos_name)) {
    auto file = OpenFile(*exact, mode);
    // Any other error, such as a refused access, means the exact name was reached, so it is
    // returned without a second attempt.
    if (file || (file.error() != ERROR_FILE_NOT_FOUND && file.error() != ERROR_PATH_NOT_FOUND)) return file;
  }
  const std::optional<std::string> host = DosToHost(dos_name);
  if (!host) return std::unexpected(ERROR_INVALID_DRIVE);
  return OpenFile(*host, mode);
}

}  // namespace vyx
