/*
 * Takes the text of DOS paths apart and puts it together again. A directory text becomes a
 * component list, resolved against a base list, which is then written back behind a drive letter.
 * No state is kept between calls.
 */
#include "platform/dos_path.h"

#include "platform/case_lookup.h"

namespace vyx {
namespace {

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && AsciiUpper(path[0]) >= 'A' && AsciiUpper(path[0]) <= 'Z';
}

}  // namespace

DosPathParts SplitDosPath(std::string_view dos_path) {
  DosPathParts parts;
  if (HasDrive(dos_path)) {
    parts.drive = AsciiUpper(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  size_t last = dos_path.size();
  while (last > 0 && !IsDosSeparator(dos_path[last - 1])) --last;
  parts.directory = dos_path.substr(0, last);
  parts.name = dos_path.substr(last);
  return parts;
}

std::string JoinDosPath(std::string_view directory, std::string_view name) {
  std::string out(directory);
  // "C:" and "a" must join to "C:a", relative to that drive's current directory; a separator would
  // turn it into the root's "C:\a".
  const bool bare_drive = directory.size() == 2 && HasDrive(directory);
  if (!out.empty() && !IsDosSeparator(out.back()) && !bare_drive) out += '\\';
  out += name;
  return out;
}

bool IsAbsoluteDosPath(std::string_view dos_path) {
  if (HasDrive(dos_path)) dos_path.remove_prefix(2);
  return !dos_path.empty() && IsDosSeparator(dos_path.front());
}

std::vector<std::string> DosComponents(std::string_view path, std::vector<std::string> base) {
  if (!path.empty() && IsDosSeparator(path.front())) base.clear();
  size_t pos = 0;
  // Running up to and including the size yields at most one empty last part, which is dropped.
  // With base {x}, "a\..\b" gives {x, b}.
  while (pos <= path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsDosSeparator(path[end])) ++end;
    const std::string_view part = path.substr(pos, end - pos);
    if (part == "..") {
      if (!base.empty()) base.pop_back();
    } else if (!part.empty() && part != ".") {
      base.emplace_back(part);
    }
    pos = end + 1;
  }
  return base;
}

std::string DosPathFromComponents(char drive, const std::vector<std::string>& components) {
  std::string out{drive, ':', '\\'};
  for (size_t i = 0; i < components.size(); ++i) {
    if (i > 0) out += '\\';
    out += components[i];
  }
  return out;
}

}  // namespace vyx
