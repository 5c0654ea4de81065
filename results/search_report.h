// The search report that frames the results at the top of the output list:
// the header with start and end time, the option summary and the summary
// table of the count table. Every function works on the given session; the
// report lines go in at the output list's iListBoxIndex, above the results.
#pragma once

#include <functional>
#include <string>

#include "results/report_counts.h"
#include "results/report_criteria.h"
#include "results/report_strings.h"
#include "results/report_summary.h"

namespace vyx {

class SearchRun;

// Empties the output list and writes the three header lines: the title,
// "Runtime Start: " with the session clock's time stamp in the national
// layout, and "Runtime End:   " (completed by EndReport). Selects the first
// line.
void StartReport(SearchRun& session);

// Steps of the search end that belong to other parts of the program; an
// empty step is skipped.
struct EndReportSteps {
  std::function<void()> finish_results_folder;  // the desktop results folder's final view settings
  std::function<void()> duplicate_statistics;   // the duplicate finder's statistics lines
};

// Ends the report of a search: with a text search, inserts the summary table
// (SummaryTableLines) right after the three header lines; runs the
// duplicate statistics step; frees the path texts of an environment search;
// completes the "Runtime End:   " line with the session clock's time stamp;
// sets iSearchState to 0 and tells the view that the search ended (the view
// returns the controls to idle and runs its stop handling when sErr is set).
void EndReport(SearchRun& session, const EndReportSteps& steps = {});

// The text of the report's "Runtime Start: " line from those words to its
// end (the first line holding them); the whole second line of the list when
// no line holds them; empty when the list has no second line.
std::string RuntimeStartText(const SearchRun& session);

}  // namespace vyx
