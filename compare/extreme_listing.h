// The N-extreme output: the N smallest, largest, oldest or most recent files
// of the comparison list, listed after the walk.
#pragma once

#include <optional>

#include "compare/comparison_list.h"

namespace vyx {

class SearchSession;
struct ExtremeFiles;
struct SizeDateCriteria;

enum class ExtremeKind { Smallest, Largest, Oldest, Newest };

// The choice in force (the first set of smallest, largest, oldest,
// newest); nullopt when none is set.
std::optional<ExtremeKind> ChosenExtreme(const ExtremeFiles& extremes);

// The order of the comparison list for a choice: by size for smallest and
// largest, by the date and time of the criteria's date kind for oldest and
// newest; then by file-name part.
ComparisonOrder ExtremeOrder(ExtremeKind kind, const SizeDateCriteria& criteria);

// Zeroes ulTotalFilesCnt. When the N-extreme mode is on and no stop is
// requested: the N-extreme report lines, then up to N files from the start
// of the list (smallest, oldest) or from its end backwards (largest,
// newest), each as its full name followed by "  File Size/Alloc: %16s /
// %16s" (grouped with ".") and the date lines in the order of the date
// kind, the date lines first for oldest and newest; a stop request ends
// the listing. Frees the list in every case.
void ListExtremes(SearchSession& session, ComparisonList& list);

}  // namespace vyx
