// The data one search run shares with everything that reads or fills it:
// the shared search state, the output list, the count table of the report,
// where found files go as records, what the user selected, the view that
// shows progress, and the clock of the report's time stamps (injectable so
// that tests get fixed times). The report, the matcher and the path-list
// tools take this record; the steps the driver calls between them live in
// the search session (search/search_session.h), which is a SearchRun.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/times.h"
#include "records/drive_selection.h"
#include "records/replacement_scope.h"
#include "records/request_records.h"
#include "records/result_sink.h"
#include "records/search_state.h"
#include "records/search_view.h"
#include "results/count_table.h"
#include "results/output_list.h"
#include "settings/metacharacters.h"

namespace vyx {

struct PreparedStrings;
class UndoRecorder;

class SearchRun {
 public:
  SearchRun() : output(state.stop) {}
  SearchRun(const SearchRun&) = delete;
  SearchRun& operator=(const SearchRun&) = delete;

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

  // Where the replacements of the running search may write (the root
  // being walked) and which files they have written.
  ReplacementScope replacement_scope;
  // Where a replacement run keeps the originals of the files it writes
  // (text/undo_recorder.h); null: no undo (nothing is kept). The program
  // owns it.
  UndoRecorder* undo = nullptr;

  // The duplicate finder's settings; duplicates.on selects its mode.
  DuplicateState duplicates;

  // The CONFIG.SYS path maintenance settings; config_sys.iMaintenance makes
  // a search run the check of its statements.
  ConfigSysRequest config_sys;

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
