// The four counters of the main window and their looks.
#pragma once

#include "records/search_view.h"

namespace vyx {

struct MainContext;
struct SearchState;
struct TextSearch;

// True when text string 1, or with strings 2-5 switched on any string, is in use.
bool TextStringsActive(const TextSearch& ts);

// "Files:" <- ulSearchCnt, "Found:" <- ulActionCnt; the third and fourth
// fields show ulMatchedCnt and ulTextSearchCnt while a text search runs,
// else ulTotalFilesCnt and ulSameFilesCnt in the duplicate mode, else they
// stay as they are.
void ShowCounters(MainContext& m);

// "0" in all four fields, the six result counters and the two in-path
// counters zeroed; the third and fourth counter are shown only when the big
// list is off and text strings or the duplicate mode are on.
void ResetCounters(MainContext& m);

// Shows the third and fourth counter with their labels by the rule of
// ResetCounters, without touching the counts.
void ShowExtraCounters(MainContext& m);

// The running look (Files: and the third counter dark red, Found: and the
// fourth dark green, Found: reset to "0") or the idle look (plain text
// colour); then ShowCounters.
void ApplyCountersLook(MainContext& m, CountersLook look);

}  // namespace vyx
