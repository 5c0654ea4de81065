// The file criteria part of the search report: the DOS patterns, the
// criteria in force, the attribute, size and date requirements and the
// N-extreme choice, each inserted as report lines.
#pragma once

namespace vyx {

class SearchRun;

// "Matching Dos-Pattern(s):", one line per non-empty pattern ("Not" before
// it for an exclusive search) and the 8.3 line when that criterion is on.
void PatternLines(SearchRun& session);

// "Criterias: " with "Attributes ON", "Size ON", "Date ON" joined by " / "
// for the criteria that are on; nothing when none is on.
void CriteriaLine(SearchRun& session);

// One line per criterion that is on: the four attribute requirements
// (YES / NO / Y/N), the size relation and value, the date kind, relation and
// the dates as typed in the criteria dialog.
void AttributeSizeDateLines(SearchRun& session);

// "Search the N smallest/largest/oldest/most recent files" for each choice
// that is set, when the N-extreme mode is on.
void ExtremeLines(SearchRun& session);

}  // namespace vyx
