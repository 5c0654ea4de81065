// Filling the count table of the report: reset at search start, one row
// update per found file from the text-search threads.
#pragma once

#include <cstdint>

#include "records/text_search.h"

namespace vyx {

class SearchRun;
struct FileJob;

// Zeroes every counter of the count table, empties its path texts and sets
// usCountIndex to the first path row. Takes hCountSem.
void ResetCounts(SearchRun& session);

// Adds one found file to the count table under hCountSem. The row is the
// drive of the file name's letter, or in environment mode (iEnv 1) the row of
// the file's directory (a new row for a directory not seen yet; not counted
// in a row once all 100 path rows are taken). occurrences[i] is how often
// string i+1 was found in the file: each slot below iTxtSrchUpBound with a
// count adds it to the row's occurrences and one to its files. ulActionCnt
// goes up by one and the view refreshes its counters, inside the same lock.
void CountFile(SearchRun& session, const FileJob& job, const PerString<uint64_t>& occurrences);

}  // namespace vyx
