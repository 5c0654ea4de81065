/*
 * Keeps the report's count table up to date while files are being found. CountFile asks RowOfFile
 * for the one row a file belongs to, adds the file's string counts there and then moves the
 * overall action count on. RowOfFile reads and advances usCountIndex without locking, so its
 * caller must already hold hCountSem, as CountFile does.
 */
#include "results/report_counts.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/ascii_upper.h"
#include "platform/path_routines.h"
#include "records/search_context.h"
#include "results/search_run.h"

namespace vyx {
namespace {

// The row of the file: its drive, or its directory's path row.
std::optional<std::size_t> RowOfFile(SearchRun& session, const std::string& file_name) {
  SearchState& state = session.state;
  if (state.iEnv != 1) {
    // A name that does not begin with a letter and a colon, such as a network path, belongs to no
    // drive row.
    if (file_name.size() < 2 || file_name[1] != ':') return std::nullopt;
    return CountTable::DriveRow(file_name[0]);
  }
  // The row's label is the directory as the walk's count line names it:
  // upper-cased.
  std::string directory = UpperAscii(file_name);
  CutToDirectory(directory);
  uint16_t next_free = state.usCountIndex;
  const std::optional<std::size_t> row = session.counts.PathRow(directory, next_free);
  state.usCountIndex = next_free;
  return row;
}

}  // namespace

void ResetCounts(SearchRun& session) {
  SemLock lock(session.state.hCountSem);
  session.counts.Reset();
  session.state.usCountIndex = kFirstPathCountRow;
}

void CountFile(SearchRun& session, const FileJob& job, const PerString<uint64_t>& occurrences) {
  SearchState& state = session.state;
  SemLock lock(state.hCountSem);
  if (const std::optional<std::size_t> index = RowOfFile(session, job.context.file_name)) {
    CountRow& row = session.counts.Row(*index);
    // A negative bound becomes 0 and one above kTextStringCount is cut to it, so slot stays inside
    // the per-string arrays.
    const std::size_t strings = static_cast<std::size_t>(std::clamp<int32_t>(state.iTxtSrchUpBound, 0,
                                                                             kTextStringCount));
    for (std::size_t slot = 0; slot < strings; ++slot) {
      // A string found 3 times in this file adds 3 to occurrences but only 1 to files.
      if (occurrences[slot] == 0) continue;
      row.occurrences[slot] += occurrences[slot];
      ++row.files[slot];
    }
    ++row.file_count;
  }
  // This stands outside the row check, so a file that got no row still counts as an action.
  ++state.ulActionCnt;
  session.view().RefreshCounters();
}

}  // namespace vyx
