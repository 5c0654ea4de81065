/*
 * Connects a search session to the two comparison modes through callbacks the session stores.
 * During the walk each matched file is copied into the list of its mode; after it, the duplicate
 * listing runs first, then the N-extreme one. The list callbacks share one ComparisonLists, kept
 * alive by their shared pointers, while the session is held by reference and must outlive them.
 */
#include "compare/comparison_modes.h"

#include <cstdint>
#include <memory>

#include "compare/duplicate_listing.h"
#include "compare/duplicate_report.h"
#include "compare/extreme_listing.h"
#include "search/search_session.h"

namespace vyx {

void AddToComparisonLists(const SearchSession& session, ComparisonLists& lists, const FileJob& job) {
  const bool duplicates = session.duplicates.on == 1;
  const bool extremes = session.state.extremes.on == 1 && ChosenExtreme(session.state.extremes).has_value();
  if (duplicates) lists.duplicates.Insert(job);
  if (extremes) lists.extremes.Insert(job);
}

void InstallComparisonModes(SearchSession& session) {
  auto lists = std::make_shared<ComparisonLists>();
  session.add_to_comparison_lists = [&session, lists](FileJob& job) { AddToComparisonLists(session, *lists, job); };
  session.duplicate_notice = [&session] { return DuplicateNotice(session) == 1; };
  session.duplicate_mode_line = [&session] { DuplicateModeLine(session); };
  session.list_comparison_results = [&session, lists](SearchContext&) {
    if (session.duplicates.on != 0) ListDuplicates(session, lists->duplicates);
    if (session.state.extremes.on != 0) {
      // The N-extreme listing zeroes the total; with both modes on, the
      // duplicate statistics still need the count the duplicate finder read.
      const uint64_t duplicates_total = session.state.ulTotalFilesCnt;
      ListExtremes(session, lists->extremes);
      if (session.duplicates.on != 0) session.state.ulTotalFilesCnt = duplicates_total;
    }
    // Empties also a list whose mode was switched off since the walk, whose files would otherwise
    // turn up in the next search.
    lists->duplicates.Clear();
    lists->extremes.Clear();
  };
  session.duplicate_statistics = [&session] { DuplicateStatistics(session); };
}

}  // namespace vyx
