// File masks as the desktop's directory search matched them, ignoring ASCII
// case:
//   "*"  any run of characters, also an empty one (dots included);
//   "?"  any one character, or nothing at the end of the name or before a
//        dot in the name ("FILE?" matches "FILE", "A?.TXT" matches "A.TXT");
//   "."  a dot, or nothing at the end of a name that has no dot, so "*.*"
//        matches every name (README too), "*." only names without a dot
//        and "README." matches "README";
//   anything else stands for itself.
// The search is linear in mask length times name length (no backtracking).
#pragma once

#include <string>
#include <string_view>

namespace vyx {

class FindMask {
 public:
  explicit FindMask(std::string_view mask);

  // True when the whole name matches the mask.
  bool Matches(std::string_view name) const;

  // True for masks that match every name ("*", "*.*", "").
  bool MatchesAll() const { return matches_all_; }

 private:
  std::string mask_;  // upper-cased
  bool matches_all_ = false;
};

// One-off form of FindMask(mask).Matches(name).
bool MatchesFindMask(std::string_view mask, std::string_view name);

}  // namespace vyx
