#include "dirtools/dir_search.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dirtools/tool_run.h"
#include "dirtools/walk_levels.h"
#include "platform/ascii_upper.h"
#include "platform/dir_scan.h"
#include "platform/find.h"
#include "platform/paths.h"
#include "platform/remove_at.h"
#include "records/search_context.h"
#include "records/tool_activity.h"
#include "search/name_match.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "search/shown_directory.h"
#include "search/shown_name.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

class DirectoryWalk {
 public:
  DirectoryWalk(SearchSession& s, std::string_view drive, MountId mount) : s_(s), drive_(drive), mount_(mount) {}

  uint64_t found = 0;  // ulDirSearchFoundTotal

  // directory: as shown, with a trailing backslash; host: its host path
  // with a trailing "/"; start: it, open. The directories are listed as a
  // recursive walk would list them: each directory's matching
  // subdirectories when it is listed, then the walk of each subdirectory.
  void Walk(const std::string& directory, const std::string& host, UniqueFd start) {
    SearchState& st = s_.state;
    directory_ = directory;
    host_ = host;
    Enter(std::move(start), "");
    // Without subdirectories only the start directory is listed.
    if (st.iSpezDirOnly == 1) return;
    while (true) {
      auto& level = levels_.top();
      Listing& dir = level.frame;
      if (dir.next < dir.subdirs.size() && st.stop.sErr == 0) {
        const std::string name = dir.subdirs[dir.next++];
        AppendShownName(directory_, name);
        directory_.push_back('\\');
        host_.append(name).push_back('/');
        auto sub = OpenSubdirectory(level.fd.get(), name);
        if (!sub) {  // removed or replaced since the listing
          Unlistable(directory_, directory_ + "*.*", sub.error());
        } else if (MountIdOf(sub->get()) == std::optional<MountId>(mount_)) {
          Enter(std::move(*sub), name);
          continue;
        }  // else another file system
        Back(dir);
        continue;
      }
      const bool parent_open = levels_.Pop();
      if (levels_.empty()) return;
      Listing& parent = levels_.top().frame;
      Back(parent);
      if (!parent_open) {  // it cannot be opened again: its other subdirectories are not walked
        Unlistable(directory_, directory_ + "*.*", ERROR_PATH_NOT_FOUND);
        parent.next = parent.subdirs.size();
      }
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
  // One directory of the walk.
  struct Listing {
    std::size_t directory_size = 0;  // its text and host path are directory_ and host_ up to here
    std::size_t host_size = 0;
    std::vector<std::string> subdirs;
    std::size_t next = 0;  // the subdirectory to walk next
  };

  // Makes the open directory `name` (directory_, host_) the deepest level
  // and lists it: its matching subdirectories are written, all of them
  // kept for the walk.
  void Enter(UniqueFd dir, const std::string& name) {
    SearchState& st = s_.state;
    Listing fresh;
    fresh.directory_size = directory_.size();
    fresh.host_size = host_.size();
    levels_.Push(std::move(dir), name, std::move(fresh));
    auto& level = levels_.top();
    const int fd = level.fd.get();
    const std::string mask = directory_ + "*.*";
    s_.view().ShowSearchMask(mask);
    const APIRET rc = scanner_.Scan(fd);
    if (rc != NO_ERROR) {
      Unlistable(directory_, mask, rc);
      return;
    }
    std::string upper;
    for (std::size_t i = 0; i < scanner_.size() && st.stop.sErr == 0; ++i) {
      const std::string_view sub = scanner_.name(i);
      if (!IsDirectory(scanner_, fd, i)) continue;
      level.frame.subdirs.emplace_back(sub);
      ++st.ulSearchCnt;
      upper = UpperAscii(sub);
      if (!WildcardMatch(st.suchpattern, upper)) continue;
      std::string line = directory_;
      AppendShownName(line, sub);
      std::string sub_host = host_;
      sub_host.append(sub);
      if (s_.output.AppendFileLine(line, sub_host) == 1) s_.view().AddToResultsFolder(line, sub_host);
      if (s_.sink) s_.sink->File(FileOnly(DirectoryRecord(line, sub_host)));
      ++found;
      ++st.ulActionCnt;
    }
  }

  // A subdirectory of `dir` is done with: directory_ and host_ are dir's again.
  void Back(const Listing& dir) {
    directory_.resize(dir.directory_size);
    host_.resize(dir.host_size);
  }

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
  DirScanner scanner_;  // reused at every level: the subdirectories' names are copied out
  WalkLevels<Listing> levels_;
  std::string directory_;  // the deepest level's text and host path
  std::string host_;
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
    walk.Walk(ShownDosDirectory(letter, *host), host_directory, std::move(*dir));
  }
  s.view().SetCountersLook(CountersLook::Idle);

  s.output.InsertReportLine(StringPrintf("%8s Director%s found on Drive  %c:",
                                         UtMakeNumber(walk.found, GroupSeparator()).c_str(),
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
  out.InsertReportLine(std::string(st.iSpezDirOnly == 1 ? "Don't search" : "search") + " Subdirectories in Path:");
  for (const std::string& text : SearchedPathTexts(s.selection, path)) out.InsertReportLine("      " + text);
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
