// Wires the duplicate finder and the N-extreme output into a search
// session: the program (main window or console front end) calls
// InstallComparisonModes once for its session, and every later search in
// either mode collects, lists and reports through these steps.
#pragma once

#include "compare/comparison_list.h"

namespace vyx {

class SearchSession;
struct FileJob;

// The comparison lists of one session: one per mode, so that a search with
// both modes on lists each output from its own, correctly ordered list.
struct ComparisonLists {
  ComparisonList duplicates;
  ComparisonList extremes;
};

// Sets the session's hooks: add_to_comparison_lists (the file into the
// list of each mode that is on), duplicate_notice, duplicate_mode_line,
// list_comparison_results (ListDuplicates when the duplicate mode is on,
// ListExtremes when the N-extreme mode is on, both lists freed) and
// duplicate_statistics. The session must outlive its searches; the lists
// live as long as the hooks.
void InstallComparisonModes(SearchSession& session);

// Adds the matched file of job to each list whose mode is on (its name and
// host path copied into the list's own store).
void AddToComparisonLists(const SearchSession& session, ComparisonLists& lists, const FileJob& job);

}  // namespace vyx
