// Case-insensitive name lookup: the desktop's file system ignored case, the
// host's does not. Case folding is ASCII only (A-Z = a-z); bytes 128-255
// compare exactly. Names are never changed: folding is for comparison only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// 'a'-'z' become 'A'-'Z'; every other byte is returned unchanged.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when a and b are equal ignoring ASCII case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The entry of host directory `host_dir` that `name` names: `name` itself
// when an entry of exactly that name exists, else the entry equal to it
// ignoring ASCII case (the lowest in byte order when several are); nullopt
// when there is none or the directory cannot be read.
std::optional<std::string> FindEntryName(const std::string& host_dir, std::string_view name);

// A path looked up component by component from host directory `root`:
// each component through FindEntryName; from the first that is found in
// neither form on, the rest are kept as given (they cannot exist).
struct LookedUpPath {
  std::string host_path;           // root + "/" + names joined by "/"
  std::vector<std::string> names;  // the components as found (or as given)
  bool exists = true;              // every component was found
};
LookedUpPath LookUpComponents(const std::string& root, std::span<const std::string> components);

}  // namespace vyx
