// The text of DOS paths ("C:\dir\file.txt"): splitting, joining and the
// textual handling of "." and "..". Nothing here looks at the disk.
// Both "\" and "/" are accepted as separators; "\" is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

constexpr bool IsDosSeparator(char c) { return c == '\\' || c == '/'; }

struct DosPathParts {
  char drive = 0;              // upper-case letter, 0 when the path names none
  std::string_view directory;  // between drive and name, with its last separator ("\a\b\", "a\", "")
  std::string_view name;       // after the last separator ("" for "C:\dir\")
};

// The drive, directory and name of a path; the views point into dos_path.
DosPathParts SplitDosPath(std::string_view dos_path);

// directory + "\" + name; no separator is added after an empty directory,
// one ending in a separator, or a bare drive ("C:").
std::string JoinDosPath(std::string_view directory, std::string_view name);

// True when the path after its drive begins with a separator.
bool IsAbsoluteDosPath(std::string_view dos_path);

// The directory components a path names: `path` (without drive) taken from
// the root when it begins with a separator, else appended to `base`.
// Empty and "." components are dropped and ".." removes the one before it,
// never climbing above the root.
std::vector<std::string> DosComponents(std::string_view path, std::vector<std::string> base);

// "C:\a\b" from the drive letter and components ("C:\" for none).
std::string DosPathFromComponents(char drive, const std::vector<std::string>& components);

}  // namespace vyx
