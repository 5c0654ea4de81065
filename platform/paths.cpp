/*
 * Turns DOS paths into host paths or full DOS paths, and host paths back into DOS form. DosToHost
 * and FullDosPath both start with Locate, which settles the drive and the component list; the
 * first then looks the components up below the drive's root, the second only joins them as text.
 * HostToDos goes through LocateHostPath instead.
 */
#include "platform/paths.h"

#include <vector>

#include "platform/case_lookup.h"
#include "platform/current_dir.h"
#include "platform/dos_path.h"
#include "platform/drives.h"

namespace vyx {
namespace {

struct DosLocation {
  char drive = 0;
  std::vector<std::string> components;
};

std::optional<DosLocation> Locate(std::string_view dos_path) {
  const DosPathParts parts = SplitDosPath(dos_path);
  DosLocation location;
  location.drive = parts.drive ? parts.drive : CurrentDrive();
  auto base = CurrentDirectoryComponents(location.drive);
  if (!base) return std::nullopt;
  // Dropping the two characters of "C:" leaves "a.txt" of "C:a.txt", which is taken from drive C's
  // current directory, not the current drive's.
  const std::string_view rest = parts.drive ? dos_path.substr(2) : dos_path;
  location.components = DosComponents(rest, std::move(*base));
  return location;
}

}  // namespace

std::optional<std::string> DosToHost(std::string_view dos_path) {
  const auto location = Locate(dos_path);
  if (!location) return std::nullopt;
  const auto root = DriveRoot(location->drive);
  if (!root) return std::nullopt;
  return LookUpComponents(*root, location->components).host_path;
}

std::optional<std::string> HostToDos(std::string_view host_path) {
  const auto location = LocateHostPath(host_path);
  if (!location) return std::nullopt;
  std::string dos{location->letter, ':', '\\'};
  for (char c : location->rest) dos += c == '/' ? '\\' : c;
  return dos;
}

std::optional<std::string> FullDosPath(std::string_view dos_path) {
  const auto location = Locate(dos_path);
  if (!location) return std::nullopt;
  return DosPathFromComponents(location->drive, location->components);
}

}  // namespace vyx
