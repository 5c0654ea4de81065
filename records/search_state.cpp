/*
 * Puts the shared search state back at three scopes: the request records, the counters of a whole
 * search, and the two thread counters between one root and the next. It also derives the
 * upper-cased mask and decides whether a pattern was given.
 */
#include "records/search_state.h"

#include "platform/ascii_upper.h"

namespace vyx {

void SearchState::ResetRecords() {
  patterns.Reset();
  size_date.Reset();
  attributes.Reset();
  extremes.Reset();
  options.Reset();
  text_search.Reset();
}

void ResetSearchCounters(SearchState& state) {
  for (RelaxedAtomic<uint64_t>* counter :
       {&state.ulSearchCnt, &state.ulActionCnt, &state.ulMatchedCnt, &state.ulTextSearchCnt,
        &state.ulTotalFilesCnt, &state.ulSameFilesCnt, &state.ulThreadCount, &state.ulThreadStopCount,
        &state.ulMemUsed, &state.ulMemOverflowCount, &state.ulInPathFilesCnt, &state.ulNotInPathFilesCnt,
        &state.ulRootsNotEntered}) {
    counter->store(0);
  }
}

void ResetRootThreadCounters(SearchState& state) {
  state.ulThreadCount = 0;
  state.ulThreadStopCount = 0;
}

void MakeSuchpattern(SearchState& state) { state.suchpattern = UpperAscii(state.pszDosPattern); }

// The further patterns count by their active flag alone; their texts are not looked at here.
bool PatternGiven(const SearchState& state) { return !state.pszDosPattern.empty() || state.patterns.active == 1; }

}  // namespace vyx
