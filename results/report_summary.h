// The summary table that closes the report of a text search: per drive (or
// per directory of an environment path search) how many files were counted
// and how often, and in how many files, each string was found.
#pragma once

#include <string>
#include <vector>

namespace vyx {

class SearchRun;

// The lines of the summary table: two title lines, then one line per
// selected drive in list order (environment mode: per path row in use) whose
// occurrence total is not 0 — every row when "VerboseSearchResults" is 1.
// When nothing was found at all, two empty lines and the "Nothing has been
// found" box instead. Reads the count table: call under hCountSem or when
// no text search runs.
std::vector<std::string> SummaryTableLines(const SearchRun& session);

}  // namespace vyx
