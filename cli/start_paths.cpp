/*
 * Turns host paths into the drive letters and backslash paths the search works with, and replaces
 * the session's drive selection with them. All paths are resolved into a local list first, so an
 * error return leaves the selection as it was.
 */
#include "cli/start_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/cli_options.h"
#include "platform/drives.h"
#include "search/search_session.h"

namespace vyx {

bool SearchesStartPaths(const CliOptions& o) {
  if (o.dir_report || o.delete_dir || o.config_check || o.print_file || o.list_drives) return false;
  return o.drives.empty() && !o.path && !o.env;
}

std::optional<std::string> SetStartPaths(const CliOptions& options, SearchSession& session) {
  const std::vector<std::string> typed = options.paths.empty() ? std::vector<std::string>{"."} : options.paths;
  std::vector<SearchRoot> roots;
  for (const std::string& path : typed) {
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is accepted as a start directory.
    if (stat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return path + ": not a directory (a PATH names a directory to search)";
    std::optional<HostLocation> location = LocateHostPath(path);
    if (!location) {
      // On no drive of the map: the directory becomes a drive of its own.
      const std::optional<char> letter = MapDirectoryAsDrive(path);
      if (!letter) return path + ": lies on no mapped drive, and no drive letter is free for it";
      location = HostLocation{*letter, {}};
    }
    SearchRoot root{location->letter, location->rest};
    std::replace(root.path.begin(), root.path.end(), '/', '\\');
    roots.push_back(std::move(root));
  }
  DriveSelection& selection = session.selection;
  selection.roots = std::move(roots);
  selection.path.clear();
  selection.drives.clear();
  for (const SearchRoot& root : selection.roots) {
    // Each letter is listed once, in order of first use: roots on C, D and C give the drives C and
    // D, while all three roots stay.
    if (std::find(selection.drives.begin(), selection.drives.end(), root.letter) == selection.drives.end()) {
      selection.drives.push_back(root.letter);
    }
  }
  return std::nullopt;
}

}  // namespace vyx
