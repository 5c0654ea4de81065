#include "search/tree_walker.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ascii_upper.h"
#include "platform/details_ahead.h"
#include "platform/dir_scan.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/file_identity.h"
#include "platform/find.h"
#include "platform/paths.h"
#include "platform/text_routines.h"
#include "search/file_filter.h"
#include "search/name_match.h"
#include "search/search_session.h"
#include "search/shown_directory.h"
#include "search/shown_name.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

// The details of entry i of the directory being filtered, read on demand:
// from the helper that reads ahead when there is one, else here.
class ScannedEntry final : public EntryDetails {
 public:
  ScannedEntry(DirScanner& scanner, DetailsAhead* ahead, std::shared_ptr<const UniqueFd> dir, FindEntry& slot,
               bool attributes, bool dates)
      : scanner_(scanner), ahead_(ahead), dir_(std::move(dir)), slot_(slot), attributes_(attributes), dates_(dates) {}
  void Point(std::size_t i) {
    index_ = i;
    state_ = State::NotRead;
  }
  const FindEntry* Get() override {
    if (state_ == State::NotRead) {
      int error = 0;
      if (ahead_) {
        read_ = ahead_->Get(index_, &error);
      } else {
        errno = 0;
        read_ = scanner_.Details(dir_->get(), index_, slot_, attributes_, dates_) ? &slot_ : nullptr;
        error = errno;
      }
      state_ = read_ ? State::Read : State::Gone;
      error_ = !read_ && error != 0 ? ApiretFromErrno(error) : NO_ERROR;
    }
    return state_ == State::Read ? read_ : nullptr;
  }
  APIRET Error() const override { return state_ == State::Gone ? error_ : NO_ERROR; }
  std::shared_ptr<const UniqueFd> Directory() const override { return dir_; }
  bool ListedRegular() const override { return scanner_.kind(index_) == DirScanner::Kind::File; }

 private:
  enum class State { NotRead, Read, Gone };
  DirScanner& scanner_;
  DetailsAhead* ahead_;  // null: read here
  std::shared_ptr<const UniqueFd> dir_;
  FindEntry& slot_;
  bool attributes_;  // the stored attribute bits are needed
  bool dates_;       // the dates are needed
  std::size_t index_ = 0;
  State state_ = State::NotRead;
  const FindEntry* read_ = nullptr;
  APIRET error_ = NO_ERROR;
};

// One directory on the walk's way down: the subdirectories it still has
// to enter and how to get back into it.
struct Level {
  // Open while the walk may still enter a subdirectory of it; shared with
  // the text-search jobs of its files. Null once the walk no longer keeps
  // it (see kOpenLevels).
  std::shared_ptr<const UniqueFd> dir;
  FileIdentity identity;             // device and inode, checked when it is opened again
  std::vector<std::string> subdirs;  // in listing order; storage reused at this depth
  std::size_t next = 0;              // the next of them to enter
  std::size_t shown_length = 0;      // length of its shown text, trailing backslash included
  std::size_t host_length = 0;       // length of its host path, trailing "/" included
};

// What stays the same for the whole walk of one root.
struct Walk {
  Walk(SearchSession& session_, SearchContext& context_, std::string_view drive_text_, bool environment_,
       uint64_t& counter_, bool attributes_needed_, bool dates_needed_)
      : session(session_), context(context_), drive_text(drive_text_), environment(environment_),
        counter(counter_), attributes_needed(attributes_needed_), dates_needed(dates_needed_) {}

  SearchSession& session;
  SearchContext& context;
  std::string_view drive_text;
  bool environment;        // an environment element, not a drive
  uint64_t device = 0;     // file system of the start directory
  uint64_t& counter;
  DirScanner scanner;      // reused at every level
  FindEntry details;       // reused for every file
  std::string upper_name;  // reused for every file
  bool attributes_needed;  // the attribute criterion or the details view looks at them
  bool dates_needed;       // a criterion, an output or the details view shows or compares dates
  // The directories from the start directory down to the one being walked,
  // one per depth; a deque, so that a level stays where it is while deeper
  // ones are added. Levels below the current depth keep their storage.
  std::deque<Level> levels;
  // Reads the files' details ahead of the walk on a second processor when
  // every file's details are needed; null otherwise.
  std::unique_ptr<DetailsAhead> ahead;
};

// How many of the deepest levels keep their directory open. Above them only
// every kOpenLevels-th level stays open; the others are opened again by name
// from the level above when the walk comes back to them (device and inode
// must still match), starting from the open level above. So a tree of any
// depth is walked with about depth / kOpenLevels + kOpenLevels descriptors,
// and a tree less deep than this never opens a directory twice.
constexpr std::size_t kOpenLevels = 128;

// A directory with fewer entries is read without the helper: handing it
// over would cost more than it saves.
constexpr std::size_t kEntriesWorthAHelper = 8;

// The helper of a walk whose filter reads details, when a second processor
// is there and the threads limit allows more than one thread. It reads the
// entries the filter will ask for: files whose name passes the name
// patterns.
std::unique_ptr<DetailsAhead> MakeDetailsAhead(SearchSession& session, bool attributes, bool dates) {
  const SearchState& st = session.state;
  if (!FilterNeedsDetails(session) || st.options.threads_limit <= 1 || !DetailsAhead::Useful()) return nullptr;
  auto wanted = [&st, upper = std::string()](std::string_view name, DirScanner::Kind kind) mutable {
    if (kind == DirScanner::Kind::Directory || kind == DirScanner::Kind::Unknown) return false;
    upper.assign(name);
    for (char& c : upper) c = UpperAscii(c);
    return NameMatches(st, upper) != (st.iExclusiveSearch != 0);
  };
  return std::make_unique<DetailsAhead>(std::move(wanted), attributes, dates);
}

void ReportUnlistable(Walk& w, const std::string& directory, APIRET rc) {
  if (w.environment) {
    ErrorBox(StringPrintf("Path %s in environment %s doesn't exist! \nDosFindNext error=%u", directory.c_str(),
                          w.session.state.pszEnvironment.str().c_str(), rc));
  } else {
    ErrorBox(StringPrintf("No %s*.* on drive: %.*s!\nDosFindNext error=%u", directory.c_str(),
                          static_cast<int>(w.drive_text.size()), w.drive_text.data(), rc));
  }
}

bool IsDirectoryEntry(DirScanner& scanner, int fd, std::size_t i, FindEntry& scratch) {
  switch (scanner.kind(i)) {
    case DirScanner::Kind::Directory: return true;
    case DirScanner::Kind::Unknown: return scanner.Details(fd, i, scratch) && scratch.IsDirectory();
    default: return false;
  }
}

// Lists the directory of level `depth` and filters its files; its
// subdirectories are kept in the level for the walk to enter.
// directory: DOS form with a trailing backslash, as shown; host: the same
// directory's host path with a trailing "/"; dir: that directory, open
// (shared with the text-search jobs of its files). False when it cannot
// be listed (reported; nothing of it is walked).
bool ListLevel(Walk& w, std::size_t depth, const std::string& directory, const std::string& host,
               std::shared_ptr<const UniqueFd> dir, FileIdentity identity) {
  const int fd = dir->get();
  SearchState& st = w.session.state;
  if (st.iSearchFilesGlobal == 0) w.session.view().ShowSearchMask(directory + "*.*");

  // Every level is listed right after it was opened: no rewind needed.
  const APIRET rc = w.scanner.Scan(fd, true);
  if (rc != NO_ERROR) {
    ReportUnlistable(w, directory, rc);
    return false;
  }
  if (w.levels.size() <= depth) w.levels.emplace_back();
  Level& level = w.levels[depth];
  level.subdirs.clear();
  level.next = 0;
  level.shown_length = directory.size();
  level.host_length = host.size();
  level.identity = identity;

  DetailsAhead* ahead = w.ahead && w.scanner.size() >= kEntriesWorthAHelper ? w.ahead.get() : nullptr;
  if (ahead) ahead->Begin(w.scanner, fd);
  ScannedEntry entry(w.scanner, ahead, dir, w.details, w.attributes_needed, w.dates_needed);
  for (std::size_t i = 0; i < w.scanner.size() && st.stop.sErr == 0; ++i) {
    const std::string_view name = w.scanner.name(i);
    if (IsDirectoryEntry(w.scanner, fd, i, w.details)) {
      if (st.iSpezDirOnly == 0) level.subdirs.emplace_back(name);
      continue;
    }
    ++st.ulSearchCnt;
    w.upper_name.assign(name);
    for (char& c : w.upper_name) c = UpperAscii(c);
    entry.Point(i);
    FilterFile(w.session, name, w.upper_name, directory, host, entry, w.counter, w.context);
  }
  if (ahead) ahead->End();  // the scanner reads the subdirectories next
  if (w.session.flush_file_jobs) w.session.flush_file_jobs();
  level.dir = std::move(dir);
  return true;
}

// A level just entered at `depth`: the level kOpenLevels above it gives
// back its directory unless it is one of those kept open.
void LetGoOfFarLevel(Walk& w, std::size_t depth) {
  if (depth < kOpenLevels) return;
  const std::size_t far = depth - kOpenLevels;
  if (far % kOpenLevels != 0) w.levels[far].dir.reset();
}

// Opens the directory of level `depth` again, and of the levels between it
// and the nearest level above that is still open: each by its name in the
// level above, never through a link, and only when it is still the
// directory the walk listed. When one is not, it is reported and nothing
// more of it and of the levels below it is walked (false).
bool ReopenLevel(Walk& w, std::size_t depth, const std::string& directory) {
  std::size_t open = depth;
  while (!w.levels[open].dir) --open;  // every kOpenLevels-th level is open
  for (std::size_t d = open + 1; d <= depth; ++d) {
    const Level& parent = w.levels[d - 1];
    Level& level = w.levels[d];
    auto again = OpenSubdirectory(parent.dir->get(), parent.subdirs[parent.next - 1]);
    APIRET rc = again ? NO_ERROR : again.error();
    struct stat sb {};
    if (rc == NO_ERROR && (fstat(again->get(), &sb) != 0 || IdentityOf(sb) != level.identity)) {
      rc = ERROR_PATH_NOT_FOUND;  // removed, or another directory in its place
    }
    if (rc != NO_ERROR) {
      ReportUnlistable(w, directory.substr(0, level.shown_length), rc);
      for (std::size_t k = d; k <= depth; ++k) w.levels[k].next = w.levels[k].subdirs.size();
      return false;
    }
    level.dir = std::make_shared<const UniqueFd>(std::move(*again));
  }
  return true;
}

// The walk below one directory, depth first, with the levels on the way
// down kept in w.levels (no recursion: a tree's depth costs heap memory
// only). A directory's files are filtered before its subdirectories are
// entered, one after another in listing order.
void WalkTree(Walk& w, std::string& directory, std::string& host, std::shared_ptr<const UniqueFd> start,
              FileIdentity start_identity) {
  const std::size_t length = directory.size();
  const std::size_t host_length = host.size();
  SearchState& st = w.session.state;
  std::size_t depth = 0;
  bool listed = ListLevel(w, 0, directory, host, std::move(start), start_identity);
  while (listed) {
    Level& level = w.levels[depth];
    if (level.next == level.subdirs.size() || st.stop.sErr != 0) {
      level.dir.reset();
      if (depth == 0) break;
      --depth;
      continue;
    }
    if (!level.dir && !ReopenLevel(w, depth, directory)) continue;
    const std::string& name = level.subdirs[level.next++];
    directory.resize(level.shown_length);
    AppendShownName(directory, name);
    directory.push_back('\\');
    host.resize(level.host_length);
    host.append(name).push_back('/');
    auto sub = OpenSubdirectory(level.dir->get(), name);
    if (!sub) {  // removed or replaced since the listing
      ReportUnlistable(w, directory, sub.error());
      continue;
    }
    struct stat sb {};
    if (fstat(sub->get(), &sb) != 0 || static_cast<uint64_t>(sb.st_dev) != w.device) continue;  // another file system
    if (ListLevel(w, depth + 1, directory, host, std::make_shared<const UniqueFd>(std::move(*sub)), IdentityOf(sb))) {
      ++depth;
      LetGoOfFarLevel(w, depth);
    }
  }
  directory.resize(length);
  host.resize(host_length);
}

std::string CountLine(uint64_t count, bool environment, std::string_view where) {
  return StringPrintf("%8s File%s found on %s%.*s", UtMakeNumber(count, GroupSeparator()).c_str(),
                      count == 1 ? " " : "s", environment ? "Path " : "Drive  ", static_cast<int>(where.size()), where.data());
}

}  // namespace

void SearchOneRoot(SearchSession& session, std::string_view driveText, std::string_view pathText,
                   SearchContext& context) {
  SearchState& st = session.state;
  const bool environment = st.iEnv != 0;
  std::string start;
  if (environment) {
    start.assign(pathText);
    if (start.size() != 3) start.push_back('\\');
  } else {
    start.assign(driveText).push_back('\\');
    start.append(pathText);
  }
  MakeSuchpattern(st);
  const char letter = driveText.empty() ? '?' : UpperAscii(driveText[0]);
  session.view().ShowCurrentDrive(std::string{letter, ':'});
  session.view().SetCountersLook(CountersLook::Running);

  uint64_t counter = 0;
  const std::optional<std::string> host = DosToHost(start);
  auto dir = host ? OpenDirectory(*host) : std::unexpected(ERROR_INVALID_DRIVE);
  struct stat sb {};
  Walk walk(session, context, driveText, environment, counter,
            st.attributes.on != 0 || session.view().DetailsViewOpen(), FilterNeedsDates(session));
  walk.ahead = MakeDetailsAhead(session, walk.attributes_needed, walk.dates_needed);
  if (!dir || fstat(dir->get(), &sb) != 0) {
    ReportUnlistable(walk, start, dir ? ERROR_PATH_NOT_FOUND : dir.error());
  } else {
    char real[PATH_MAX];
    session.replacement_scope.SetRoot(realpath(host->c_str(), real) ? std::string(real) : std::string());
    walk.device = static_cast<uint64_t>(sb.st_dev);
    std::string directory = ShownDosDirectory(letter, *host);
    std::string host_directory = *host;
    if (!host_directory.ends_with('/')) host_directory.push_back('/');
    WalkTree(walk, directory, host_directory, std::make_shared<const UniqueFd>(std::move(*dir)), IdentityOf(sb));
  }

  if (session.flush_file_jobs) session.flush_file_jobs();
  session.thread_end.Wait([&] {
    return st.ulJobsQueued.load() == 0 && st.ulThreadStopCount.load() == st.ulThreadCount.load();
  });
  session.replacement_scope.SetRoot({});
  ResetRootThreadCounters(st);
  session.view().RefreshCounters();

  if (st.iAllGlobal == 0 && st.iSearchFilesGlobal == 0) {
    const int16_t verbose = st.options.verbose_search_results;
    if (verbose == 1 || (verbose == 0 && counter > 0)) {
      session.output.InsertReportLine(CountLine(counter, environment, environment ? UpperAscii(start) : std::string(driveText)));
    }
  }
}

}  // namespace vyx
