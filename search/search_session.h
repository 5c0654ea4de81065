// Everything one search touches, owned by the program (the main window or
// the console front end) for its whole run: the shared search state, the
// output list, the count table of the report, what the user selected, the
// view that shows progress, and the clock of the report's time stamps
// (injectable so that tests get fixed times).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/counter_wait.h"
#include "platform/times.h"
#include "results/count_table.h"
#include "results/output_list.h"
#include "results/result_sink.h"
#include "search/replacement_scope.h"
#include "search/search_context.h"
#include "search/search_state.h"
#include "search/search_view.h"
#include "text/metacharacters.h"

namespace vyx {

struct PreparedStrings;

// The main window's request controls as they stand when Search is pressed.
// A start directory of its own: a drive and the path below its root
// ("src\lib", "" for the root), as the console's PATH arguments give them.
struct SearchRoot {
  char letter = 'C';
  std::string path;
};

struct DriveSelection {
  std::vector<char> drives;  // selected drive letters, in list order
  std::string path;          // path text (at most 259 characters); empty = each drive's root
  // When not empty: these directories are searched, in this order and each
  // once, in place of `path` on every drive of `drives`.
  std::vector<SearchRoot> roots;
};

class SearchSession {
 public:
  SearchSession() : output(state.stop) {}
  SearchSession(const SearchSession&) = delete;
  SearchSession& operator=(const SearchSession&) = delete;

  SearchState state;
  OutputList output;
  CountTable counts;  // aulCounts
  // Where found files go as records besides (or, when it takes them, in
  // place of) the output list's lines; null: the output list alone. Set
  // before the search starts; the program owns it.
  ResultSink* sink = nullptr;
  DriveSelection selection;
  // The pattern language's role characters in force; until they are
  // loaded (EnsureMetaCharactersLoaded) the matcher uses the defaults.
  MetaCharacters metacharacters;
  // The text strings in the form the scans use, made once when a search
  // starts and shared by its workers; null outside a search run (a file
  // searched then prepares the strings for itself).
  std::shared_ptr<const PreparedStrings> prepared_strings;
  // Files left out because a regular expression failed in them (its match
  // limit); counted from the search's start.
  std::atomic<uint64_t> regex_failures{0};
  // The profile's "ConfigSysName": the file that stands for CONFIG.SYS
  // (empty: the boot drive's CONFIG.SYS, else the environment's text).
  std::string config_sys_setting;

  // Where a matched file goes when text strings are active (the text-search
  // workers take it over), and where it goes in the duplicate and N-extreme
  // modes (the comparison list). A text search installs its worker pool as
  // start_file_job for the time of the walk unless one is set already.
  std::function<void(std::unique_ptr<FileJob>)> start_file_job;
  // Where the filter takes the record of a matched file from: the worker
  // pool recycles the records of searched files (empty: a new record).
  std::function<std::unique_ptr<FileJob>()> new_file_job;
  // Hands the files gathered by start_file_job to the workers: called by
  // the walk after each directory's files and before it waits for its root.
  std::function<void()> flush_file_jobs;
  std::function<void(FileJob&)> add_to_comparison_lists;
  // Steps of other tools the driver calls when they are present: the
  // replacement confirmation (false refuses the search), the duplicate
  // finder's option line, and the duplicate / N-extreme listings at the end.
  std::function<bool()> confirm_replacement_run;
  std::function<void()> duplicate_mode_line;
  std::function<void(SearchContext&)> list_comparison_results;
  // The duplicate finder's start notice (false: cancelled, no file is
  // searched) and its statistics lines at the end of the report.
  std::function<bool()> duplicate_notice;
  std::function<void()> duplicate_statistics;

  // The desktop results folder of a program that keeps one: made at the
  // start of a search or directory tool when iWpsFolder is 1, and finished
  // at its end (finishing a folder that is not open does nothing).
  std::function<void()> create_results_folder;
  std::function<void()> finish_results_folder;

  // The directory search ("Dirs only", iDirSearch 1), when installed: the
  // thread body that StartSearch runs in place of the file search, and the
  // walk of one drive that the drive loop calls for each selected drive
  // (drive "X:", the path with a trailing backslash, or empty for the root).
  std::function<void()> directory_search;
  std::function<void(std::string_view drive, std::string_view path)> search_drive_directories;

  // Where the replacements of the running search may write (the root
  // being walked) and which files they have written.
  ReplacementScope replacement_scope;

  // The duplicate finder's settings; duplicates.on selects its mode.
  DuplicateState duplicates;

  // The CONFIG.SYS path maintenance settings; config_sys.iMaintenance makes
  // a search run the check of its statements.
  ConfigSysRequest config_sys;

  // Signalled whenever the text-search workers end their last running file
  // (and when queued files are dropped or wait for admission), so that the
  // walk can wait for all workers of a root without polling.
  CounterWait thread_end;

  // The thread that runs the search (see search_driver.h).
  std::jthread search_thread;

  SearchView& view() { return view_ ? *view_ : null_view_; }
  void SetView(SearchView* view) { view_ = view; }

  // The local date and time now.
  DateTime Now() const { return clock_ ? clock_() : GetDateTime(); }
  void SetClock(std::function<DateTime()> clock) { clock_ = std::move(clock); }

 private:
  SearchView null_view_;
  SearchView* view_ = nullptr;
  std::function<DateTime()> clock_;
};

}  // namespace vyx
