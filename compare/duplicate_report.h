// The duplicate finder's lines around the search: its start notice, its
// line in the option summary and its statistics at the end of the report.
#pragma once

#include <string>
#include <vector>

namespace vyx {

class SearchSession;

// When the duplicate mode is on, asks with OK and Cancel whether to go on
// with the notice that every file will be collected and sorted (and, with
// same contents, compared). 1 for OK, 0 for Cancel; 1 at once when the mode
// is off.
int DuplicateNotice(SearchSession& session);

// When the duplicate mode is on, inserts its report line: "Search for
// identical files. Respect file size." (same size), else "Search for
// identical files and compare them." (same contents), else "Search for
// files with same names.".
void DuplicateModeLine(SearchSession& session);

// The statistics lines of the duplicate mode (none when it is off): "  There
// are %s identical file%s among %s searched file%s. (%s %%)" from
// ulSameFilesCnt and ulTotalFilesCnt, the percentage truncated (0 when no
// file was searched); with the path check also the counts of listed files
// not in and in a search path. Counts grouped with ".".
std::vector<std::string> DuplicateStatisticsLines(const SearchSession& session);

// Inserts DuplicateStatisticsLines as report lines.
void DuplicateStatistics(SearchSession& session);

}  // namespace vyx
