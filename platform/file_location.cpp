/*
 * Opens a file, or finds its host path, from the first usable place its FileLocation holds.
 */
#include "platform/file_location.h"

#include "platform/dos_file_open.h"
#include "platform/paths.h"

namespace vyx {

std::expected<FileHandle, APIRET> OpenLocatedFile(const FileLocation& where) {
  if (where.dir_fd >= 0) return OpenCheckedAt(where.dir_fd, std::string(where.name));
  if (!where.host_path.empty()) return OpenFile(std::string(where.host_path), OpenMode::ReadChecked);
  return OpenDosFile(where.dos_name, OpenMode::ReadChecked);
}

// Does not look at dir_fd, so a location holding only that falls through to dos_name.
std::optional<std::string> LocatedHostPath(const FileLocation& where) {
  if (!where.host_path.empty()) return std::string(where.host_path);
  return DosToHost(where.dos_name);
}

}  // namespace vyx
