#include "dirtools/dir_report.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "dirtools/walk_levels.h"
#include "maintenance/directory_checks.h"
#include "platform/dir_scan.h"
#include "platform/find.h"
#include "platform/remove_at.h"
#include "records/tool_activity.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

struct DirSums {
  uint64_t files = 0;
  uint64_t bytes = 0;
  uint64_t allocated = 0;
  uint64_t subdirs = 0;
};

unsigned long long Ull(uint64_t v) { return static_cast<unsigned long long>(v); }

class SizeWalk {
 public:
  SizeWalk(SearchSession& s, bool empty_only, MountId mount, char letter)
      : s_(s), empty_only_(empty_only), mount_(mount), drive_{letter, ':'} {}

  DirReportTotals totals;

  // The first directory of the run that cannot be listed is reported;
  // later ones are passed over in silence (iDirSizeMessage).
  void Unlistable(const std::string& text, APIRET rc) {
    if (message_shown_ || Stopped()) return;
    message_shown_ = true;
    ErrorBoxFormat(
        "Path %s doesn't exist on drive %s!\nVYX V7.5c will continue without any further messages.\n"
        "DosFindFirst error=%d",
        text.c_str(), drive_.c_str(), static_cast<int>(rc));
  }

  // The tree below `start` (open), shown as text, host path host: every
  // directory listed as a recursive walk would list it, each after its
  // subdirectories.
  void Walk(const std::string& text, const std::string& host, UniqueFd start) {
    text_ = text;
    host_ = host;
    Enter(std::move(start), "");
    while (true) {
      auto& level = levels_.top();
      Listing& dir = level.frame;
      if (dir.listed && dir.next < dir.subdirs.size() && !Stopped()) {
        const std::string name = dir.subdirs[dir.next++];
        AppendSubdirectoryText(text_, name);
        if (host_ != "/") host_.push_back('/');
        host_.append(name);
        auto sub = OpenSubdirectory(level.fd.get(), name);
        if (!sub) {
          Unlistable(text_, sub.error());
        } else if (MountIdOf(sub->get()) == std::optional<MountId>(mount_)) {
          Enter(std::move(*sub), name);
          continue;  // counted in its parent when its walk has ended
        }  // else another file system: counted, not walked
        Back(dir);
        continue;
      }
      if (dir.listed) {
        if (!Stopped()) Lines(text_, host_, dir.sums);
        totals.bytes += dir.sums.bytes;
        totals.allocated += dir.sums.allocated;
      }
      const bool parent_open = levels_.Pop();
      if (levels_.empty()) return;
      Listing& parent = levels_.top().frame;
      Back(parent);
      if (!parent_open) {  // it cannot be opened again: its other subdirectories are not walked
        Unlistable(text_, ERROR_PATH_NOT_FOUND);
        parent.next = parent.subdirs.size();
      }
    }
  }

 private:
  // One directory of the walk.
  struct Listing {
    std::size_t text_size = 0;  // its text and host path are text_ and host_ up to here
    std::size_t host_size = 0;
    bool listed = false;
    DirSums sums;
    std::vector<std::string> subdirs;
    std::size_t next = 0;  // the subdirectory to walk next
  };

  // Makes the open directory `name` (text_, host_) the deepest level and
  // lists it: its files are counted, its subdirectories kept for the walk.
  void Enter(UniqueFd dir, const std::string& name) {
    Listing fresh;
    fresh.text_size = text_.size();
    fresh.host_size = host_.size();
    levels_.Push(std::move(dir), name, std::move(fresh));
    auto& level = levels_.top();
    const int fd = level.fd.get();
    Listing& listing = level.frame;
    SearchState& st = s_.state;
    s_.view().ShowSearchMask(SubdirectoryText(text_, "*.*"));
    if (Stopped()) return;
    const APIRET rc = scanner_.Scan(fd);
    if (rc != NO_ERROR) {
      Unlistable(text_, rc);
      return;
    }
    listing.listed = true;
    DirScanner::Sizes sizes;
    for (std::size_t i = 0; i < scanner_.size() && !Stopped(); ++i) {
      DirScanner::Kind kind = scanner_.kind(i);
      if (kind != DirScanner::Kind::Directory) {
        if (!scanner_.ReadSizes(fd, i, sizes)) continue;  // gone since the listing
        kind = sizes.kind;
      }
      if (kind == DirScanner::Kind::Directory) {
        listing.subdirs.emplace_back(scanner_.name(i));
        continue;
      }
      ++listing.sums.files;
      listing.sums.bytes += sizes.size;
      listing.sums.allocated += sizes.allocated;
      ++totals.files;
      ++st.ulSearchCnt;
    }
  }

  // A subdirectory of `dir` is done with: it is counted, and text_ and
  // host_ are dir's again.
  void Back(Listing& dir) {
    ++dir.sums.subdirs;
    ++totals.directories;
    ++s_.state.ulActionCnt;
    text_.resize(dir.text_size);
    host_.resize(dir.host_size);
  }

  bool Stopped() const { return s_.state.stop.sDirSizeErr != 0; }

  void Lines(const std::string& text, const std::string& host, const DirSums& sums) {
    OutputList& out = s_.output;
    if (!empty_only_) {
      out.AppendFileLine(text, host);
      if (s_.sink) s_.sink->File(FileOnly(DirectoryRecord(text, host)));
      out.AppendOutputLine(StringPrintf("Number of Files     %8.0llu", Ull(sums.files)));
      out.AppendOutputLine(StringPrintf("Size         %15s Bytes.", UtMakeNumber(sums.bytes, GroupSeparator()).c_str()));
      out.AppendOutputLine(
          StringPrintf("Allocated    %15s Bytes.", UtMakeNumber(sums.allocated, GroupSeparator()).c_str()));
      out.AppendOutputLine(StringPrintf("having                     %llu Directories", Ull(sums.subdirs)));
      s_.view().AddToResultsFolder(text, host);
      return;
    }
    // Whether a directory is empty depends on its own entries only.
    if (sums.subdirs != 0) return;
    if (sums.files == 0) {
      out.AppendFileLine(text, host);
      if (s_.sink) s_.sink->File(FileOnly(DirectoryRecord(text, host)));
      out.AppendOutputLine("E M P T Y  Directory!");
      out.AppendOutputLine(StringPrintf("Number of Files     %8.0llu", Ull(sums.files)));
      ++totals.empty;
    } else if (sums.bytes == 0) {
      out.AppendFileLine(text, host);
      if (s_.sink) s_.sink->File(FileOnly(DirectoryRecord(text, host)));
      out.AppendOutputLine("E M P T Y  Directory containing 0-Byte Size Files!");
      if (sums.allocated != 0) {
        out.AppendOutputLine(
            StringPrintf("Allocated on Disk    %15s Bytes.", UtMakeNumber(sums.allocated, GroupSeparator()).c_str()));
        out.AppendOutputLine(StringPrintf("Number of Files     %8.0llu", Ull(sums.files)));
      }
      ++totals.empty;
    }
  }

  SearchSession& s_;
  bool empty_only_;
  MountId mount_;
  std::string drive_;
  DirScanner scanner_;  // reused at every level
  WalkLevels<Listing> levels_;
  std::string text_;  // the deepest level's text and host path
  std::string host_;
  bool message_shown_ = false;  // iDirSizeMessage
};

void Report(SearchSession& s, const ToolDirectory& dir, bool empty_only, DirReportTotals& totals) {
  SearchState& st = s.state;
  OutputList& out = s.output;
  if (EnterDrive(std::string{dir.letter, ':'}) == 1) st.stop.sDirSizeErr = 1;
  out.InsertReportLine(empty_only ? "Get all Empty Directories (empty or Files with Size 0 only)"
                                  : "Get the Size of all Directories and Number of Files");
  out.InsertReportLine("within below Directory...");
  out.InsertReportLine("    " + dir.shown);

  s.view().SetCountersLook(CountersLook::Running);
  auto start = OpenDirectory(dir.host);
  const std::optional<MountId> mount = start ? MountIdOf(start->get()) : std::nullopt;
  SizeWalk walk(s, empty_only, mount.value_or(MountId{}), dir.letter);
  if (!start || !mount) {
    walk.Unlistable(dir.shown, start ? ERROR_PATH_NOT_FOUND : start.error());
  } else {
    walk.Walk(dir.shown, dir.host, std::move(*start));
  }
  totals = walk.totals;
  s.view().SetCountersLook(CountersLook::Idle);

  // The totals close the report also after a stop, with the counts reached.
  out.SetReportAfterStop(true);
  if (empty_only) {
    out.InsertReportLine(StringPrintf("Total Empty Dirs within %s %8.0llu", dir.shown.c_str(), Ull(totals.empty)));
    if (totals.empty == 0) out.InsertReportLine("            **** NONE ****");
  } else {
    out.InsertReportLine(StringPrintf("Total %8llu Files having %15s Bytes.", Ull(totals.files),
                                      UtMakeNumber(totals.bytes, GroupSeparator()).c_str()));
    out.InsertReportLine(
        StringPrintf("Total USED on DISK:         %15s Bytes", UtMakeNumber(totals.allocated, GroupSeparator()).c_str()));
    out.InsertReportLine(StringPrintf("Total Dirs within %s: %8.0llu", dir.shown.c_str(), Ull(totals.directories)));
  }
  out.SetReportAfterStop(false);
}

}  // namespace

StartResult StartDirReport(SearchSession& s, ToolActivity& tools, std::string_view typed, bool empty_only) {
  if (s.state.iSearchState == 1) {
    s.view().Beep(440, 100);
    return StartResult::AlreadyRunning;
  }
  const std::optional<ToolDirectory> dir = CheckToolDirectory(typed);
  if (!dir) return StartResult::Refused;
  return StartToolThread(s, "Can't start thread DirSize_Starter_Proc Returncode is %i",
                         [&s, &tools, d = *dir, empty_only] { RunDirReport(s, tools, d, empty_only); });
}

DirReportTotals RunDirReport(SearchSession& s, ToolActivity& tools, const ToolDirectory& dir, bool empty_only) {
  BeginToolRun(s, tools, "Files:", "Dirs :", true);
  s.view().ShowCurrentDrive(std::string{dir.letter, ':'});
  DirReportTotals totals;
  Report(s, dir, empty_only, totals);
  EndToolRun(s, kCmdMakerDirectories, true);
  return totals;
}

}  // namespace vyx
