#include "dirtools/dir_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dirtools/tool_run.h"
#include "platform/dir_scan.h"
#include "platform/find.h"
#include "platform/paths.h"
#include "platform/remove_at.h"
#include "search/ascii_upper.h"
#include "search/name_match.h"
#include "search/search_context.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "search/shown_directory.h"
#include "search/shown_name.h"
#include "search/tool_activity.h"
#include "settings/common_routines.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

class DirectoryWalk {
 public:
  DirectoryWalk(SearchSession& s, std::string_view drive, MountId mount) : s_(s), drive_(drive), mount_(mount) {}

  uint64_t found = 0;  // ulDirSearchFoundTotal

  // directory: as shown, with a trailing backslash; host: its host path
  // with a trailing "/"; fd: it, open.
  void Walk(const std::string& directory, const std::string& host, int fd) {
    SearchState& st = s_.state;
    const std::string mask = directory + "*.*";
    s_.view().ShowSearchMask(mask);
    std::vector<std::string> subdirs;
    {
      DirScanner scanner;  // one per level: its names are taken before descending
      const APIRET rc = scanner.Scan(fd);
      if (rc != NO_ERROR) {
        Unlistable(directory, mask, rc);
        return;
      }
      std::string upper;
      for (std::size_t i = 0; i < scanner.size() && st.stop.sErr == 0; ++i) {
        const std::string_view name = scanner.name(i);
        if (name[0] == '.' || !IsDirectory(scanner, fd, i)) continue;
        subdirs.emplace_back(name);
        ++st.ulSearchCnt;
        upper = UpperAscii(name);
        if (!WildcardMatch(st.suchpattern, upper)) continue;
        std::string line = directory;
        AppendShownName(line, name);
        if (s_.output.AppendFileLine(line, host + std::string(name)) == 1) {
          s_.view().AddToResultsFolder(line, host + std::string(name));
        }
        ++found;
        ++st.ulActionCnt;
      }
    }
    for (const std::string& name : subdirs) {
      if (st.stop.sErr != 0) break;
      std::string sub_directory = directory;
      AppendShownName(sub_directory, name);
      sub_directory.push_back('\\');
      auto sub = OpenSubdirectory(fd, name);
      if (!sub) {  // removed or replaced since the listing
        Unlistable(sub_directory, sub_directory + "*.*", sub.error());
        continue;
      }
      if (MountIdOf(sub->get()) != std::optional<MountId>(mount_)) continue;  // another file system
      Walk(sub_directory, host + name + "/", sub->get());
    }
  }

  void Unlistable(const std::string& directory, const std::string& mask, APIRET rc) {
    const SearchState& st = s_.state;
    if (st.iEnv != 0) {
      ErrorBoxFormat("Path %s in environment %s doesn't exist! \nDosFindNext error=%ld", directory.c_str(),
                     st.pszEnvironment.str().c_str(), static_cast<long>(rc));
    } else {
      ErrorBoxFormat("Findpath %s doesn't exist on drive: %s!\nDosFindNext error=%ld", mask.c_str(), drive_.c_str(),
                     static_cast<long>(rc));
    }
  }

 private:
  static bool IsDirectory(DirScanner& scanner, int fd, std::size_t i) {
    switch (scanner.kind(i)) {
      case DirScanner::Kind::Directory: return true;
      case DirScanner::Kind::Unknown: {
        DirScanner::Sizes sizes;
        return scanner.ReadSizes(fd, i, sizes) && sizes.kind == DirScanner::Kind::Directory;
      }
      default: return false;
    }
  }

  SearchSession& s_;
  std::string drive_;
  MountId mount_;
};

}  // namespace

uint64_t SearchDriveDirectories(SearchSession& s, ToolActivity& tools, std::string_view drive, std::string_view path) {
  SearchState& st = s.state;
  tools.iNoEdit = 1;
  const char letter = drive.empty() ? 'C' : UpperAscii(drive[0]);
  std::string start{letter, ':', '\\'};
  start.append(path);
  MakeSuchpattern(st);

  s.view().SetCountersLook(CountersLook::Running);
  const std::optional<std::string> host = DosToHost(start);
  auto dir = host ? OpenDirectory(*host) : std::unexpected(ERROR_INVALID_DRIVE);
  const std::optional<MountId> mount = dir ? MountIdOf(dir->get()) : std::nullopt;
  DirectoryWalk walk(s, std::string{letter, ':'}, mount.value_or(MountId{}));
  if (!dir || !mount) {
    walk.Unlistable(start, start + "*.*", dir ? ERROR_PATH_NOT_FOUND : dir.error());
  } else {
    std::string host_directory = *host;
    if (!host_directory.ends_with('/')) host_directory.push_back('/');
    walk.Walk(ShownDosDirectory(letter, *host), host_directory, dir->get());
  }
  s.view().SetCountersLook(CountersLook::Idle);

  s.output.InsertReportLine(StringPrintf("%8s Director%s found on Drive  %c:",
                                         UtMakeNumber(walk.found, kCountSeparator).c_str(),
                                         walk.found == 1 ? "y  " : "ies", letter));
  return walk.found;
}

void RunDirectorySearch(SearchSession& s, ToolActivity& tools) {
  SearchState& st = s.state;
  BeginToolRun(s, tools, "Dirs:", "Found:", true);
  tools.iNoEdit = 0;  // each searched drive sets it
  const std::string path = s.selection.path;
  MakeSuchpattern(st);
  SearchContext context;
  SearchDrives(s, path, context);

  OutputList& out = s.output;
  out.InsertReportLine("search Subdirectories in Path:");
  out.InsertReportLine("      " + (path.empty() ? std::string("Root!") : path));
  out.InsertReportLine("Matching Dos-Pattern:");
  if (!st.suchpattern.empty()) out.InsertReportLine("      " + st.suchpattern);
  out.InsertReportLine("Directories Matching Search Criteria:");
  EndToolRun(s, kCmdMakerDirectories, false);
}

void InstallDirectorySearch(SearchSession& s, ToolActivity& tools) {
  s.directory_search = [&s, &tools] { RunDirectorySearch(s, tools); };
  s.search_drive_directories = [&s, &tools](std::string_view drive, std::string_view path) {
    SearchDriveDirectories(s, tools, drive, path);
  };
}

}  // namespace vyx
