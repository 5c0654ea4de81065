// Where a search looks: the drives selected in the main window (or given to
// the console front end) and the path below each drive's root.
#pragma once

#include <string>
#include <vector>

namespace vyx {

// A start directory of its own: a drive and the path below its root
// ("src\lib", "" for the root), as the console's PATH arguments give them.
struct SearchRoot {
  char letter = 'C';
  std::string path;
};

// The main window's request controls as they stand when Search is pressed.
struct DriveSelection {
  std::vector<char> drives;  // selected drive letters, in list order
  std::string path;          // path text (at most 259 characters); empty = each drive's root
  // When not empty: these directories are searched, in this order and each
  // once, in place of `path` on every drive of `drives`.
  std::vector<SearchRoot> roots;
};

}  // namespace vyx
