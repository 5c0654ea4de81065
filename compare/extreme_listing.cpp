/*
 * Lists the N smallest, largest, oldest or newest files gathered by the walk. ChosenExtreme
 * settles the kind, ExtremeOrder turns it into a sort order, and ListEntries reads the sorted list
 * from the front or the back, writing each file through WriteEntry. Since one ascending order
 * serves both ends, smallest and largest share a sort, as do oldest and newest.
 */
#include "compare/extreme_listing.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

#include "results/entry_formats.h"
#include "results/report_criteria.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

bool Stopped(const SearchSession& s) { return s.state.stop.sErr.load() != 0; }

std::string SizeLine(const ListedFile& entry) {
  return StringPrintf("  File Size/Alloc: %16s / %16s", UtMakeNumber(entry.size, GroupSeparator()).c_str(),
                      UtMakeNumber(entry.allocated, GroupSeparator()).c_str());
}

// The entry's lines; false when the output list refused one.
bool WriteEntry(SearchSession& s, const ListedFile& entry, bool size_first) {
  OutputList& out = s.output;
  if (!out.AppendFileLine(entry.full_name(), entry.host_path())) return false;
  if (s.sink) s.sink->File(FileOnly(RecordOf(entry)));
  if (size_first && !out.AppendOutputLine(SizeLine(entry))) return false;
  for (const std::string& line :
       DateLines(s.state.size_date.date_kind, entry.last_write, entry.last_access, entry.creation)) {
    if (!out.AppendOutputLine(line)) return false;
  }
  // For the date kinds the size line comes here, after the dates; for the size kinds it is already
  // written.
  return size_first || out.AppendOutputLine(SizeLine(entry));
}

// Up to N entries from the start or from the end backwards.
void ListEntries(SearchSession& s, const ListedFiles& entries, ExtremeKind kind) {
  const bool backwards = kind == ExtremeKind::Largest || kind == ExtremeKind::Newest;
  const bool size_first = kind == ExtremeKind::Smallest || kind == ExtremeKind::Largest;
  // A negative count would become a huge unsigned number and list every file; it is raised to 0
  // and lists none.
  const auto wanted = static_cast<std::size_t>(std::max<int32_t>(s.state.extremes.count, 0));
  const std::size_t count = std::min(entries.size(), wanted);
  for (std::size_t k = 0; k < count && !Stopped(s); ++k) {
    // With 5 entries and N = 3, backwards reads indexes 4, 3, 2; files of equal size or date then
    // come in descending name order.
    const ListedFile& entry = backwards ? *entries[entries.size() - 1 - k] : *entries[k];
    if (!WriteEntry(s, entry, size_first)) return;
  }
}

}  // namespace

std::optional<ExtremeKind> ChosenExtreme(const ExtremeFiles& ex) {
  if (ex.smallest) return ExtremeKind::Smallest;
  if (ex.largest) return ExtremeKind::Largest;
  if (ex.oldest) return ExtremeKind::Oldest;
  if (ex.newest) return ExtremeKind::Newest;
  return std::nullopt;
}

ComparisonOrder ExtremeOrder(ExtremeKind kind, const SizeDateCriteria& criteria) {
  if (kind == ExtremeKind::Smallest || kind == ExtremeKind::Largest) return {ComparisonKey::SizeThenName};
  return {ComparisonKey::DateThenName, criteria.date_kind};
}

void ListExtremes(SearchSession& s, ComparisonList& list) {
  SearchState& st = s.state;
  st.ulTotalFilesCnt = 0;
  s.view().SetCounterLabels("Total:", "Done:");
  const std::optional<ExtremeKind> kind = ChosenExtreme(st.extremes);
  if (st.extremes.on == 1 && !Stopped(s)) {
    ExtremeLines(s);
    // Without a choice the report lines stand alone and the list is not sorted.
    if (kind) ListEntries(s, list.Sorted(ExtremeOrder(*kind, st.size_date)), *kind);
  }
  FreeComparisonList(s, list);
}

}  // namespace vyx
