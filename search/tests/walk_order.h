// Test helper: the result lines a file search writes for the files of one
// fixture root, in the order the walk must visit them — the files of a
// directory in the order the directory lists them (readdir), then its
// subdirectories in that same order, each one completely before the next.
// The listing order is whatever the file system gives, so expected results
// are put into it here instead of being written down in a fixed order.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vyx::testing {

// A found file: its path below the root ("src/main.c"), the lines written
// before its file line (the 8.3 note) and after it (size and date lines).
struct Found {
  std::string rel;
  std::vector<std::string> before = {};
  std::vector<std::string> after = {};
};

// The names of a host directory in the order readdir returns them.
inline std::vector<std::string> ListingOrder(const std::string& host_dir) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(host_dir.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

// Lines of `files` in walk order: for each file its `before` lines, then
// dos_root followed by rel with "\" for "/", then its `after` lines.
// host_root: the host directory that dos_root stands for.
inline std::vector<std::string> InWalkOrder(const std::string& host_root, const std::string& dos_root,
                                            std::vector<Found> files) {
  std::map<std::string, std::vector<std::string>> listings;
  auto position = [&](const std::string& dir, const std::string& name) -> std::size_t {
    auto it = listings.find(dir);
    if (it == listings.end()) it = listings.emplace(dir, ListingOrder(dir)).first;
    const auto at = std::find(it->second.begin(), it->second.end(), name);
    return static_cast<std::size_t>(at - it->second.begin());
  };
  // Walk key: per directory level (1, place of the subdirectory), and last
  // (0, place of the file) — files of a directory sort before its subdirectories.
  auto key = [&](const std::string& rel) {
    std::vector<std::pair<int, std::size_t>> k;
    std::string dir = host_root;
    std::size_t start = 0;
    for (std::size_t slash; (slash = rel.find('/', start)) != std::string::npos; start = slash + 1) {
      const std::string part = rel.substr(start, slash - start);
      k.emplace_back(1, position(dir, part));
      dir += "/" + part;
    }
    k.emplace_back(0, position(dir, rel.substr(start)));
    return k;
  };
  std::stable_sort(files.begin(), files.end(), [&](const Found& a, const Found& b) { return key(a.rel) < key(b.rel); });

  std::vector<std::string> lines;
  for (const Found& file : files) {
    lines.insert(lines.end(), file.before.begin(), file.before.end());
    std::string dos = dos_root + file.rel;
    std::replace(dos.begin() + static_cast<std::ptrdiff_t>(dos_root.size()), dos.end(), '/', '\\');
    lines.push_back(dos);
    lines.insert(lines.end(), file.after.begin(), file.after.end());
  }
  return lines;
}

}  // namespace vyx::testing
