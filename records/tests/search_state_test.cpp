// The text limits of the search state, the pattern-given test, the counter
// resets and the text-string lock.
#include <gtest/gtest.h>

#include <string>

#include "records/search_state.h"
#include "records/text_string_lock.h"

namespace vyx {
namespace {

// The cut happens on assignment to the bounded text, and MakeSuchpattern() then upper-cases what
// was kept. A pattern of 31 characters therefore gives 30 in both texts.
TEST(SearchState, TypedTextsAreCutToTheirLimits) {
  struct Case {
    const char* name;
    std::string typed;
    std::string pattern;      // pszDosPattern after assignment
    std::string suchpattern;  // after MakeSuchpattern
  };
  const std::string thirty = "abcdefghij*.klmnopqrstuvwxyz?1";  // 30 characters
  const std::string thirty_upper = "ABCDEFGHIJ*.KLMNOPQRSTUVWXYZ?1";
  const Case cases[] = {
      {"short", "*.cpp", "*.cpp", "*.CPP"},
      {"exactly 30", thirty, thirty, thirty_upper},
      {"31 cut to 30", thirty + "X", thirty, thirty_upper},
      {"45 cut to 30", thirty + "XXXXXXXXXXXXXXX", thirty, thirty_upper},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SearchState state;
    state.pszDosPattern = c.typed;
    EXPECT_EQ(state.pszDosPattern.str(), c.pattern) << c.name;
    MakeSuchpattern(state);
    EXPECT_EQ(state.suchpattern, c.suchpattern) << c.name;
    // Checked again after MakeSuchpattern(), which must write only suchpattern and leave its
    // source as typed.
    EXPECT_EQ(state.pszDosPattern.str(), c.pattern) << c.name << ": the typed pattern must keep its case";
  }

  // The environment name has its own, larger limit: one character over it, 261, must come back as
  // 260.
  SearchState state;
  state.pszEnvironment = std::string(261, 'P');
  EXPECT_EQ(state.pszEnvironment.str(), std::string(260, 'P'));
}

TEST(SearchState, PatternGivenByMainPatternOrActiveFurtherPatterns) {
  struct Case {
    const char* name;
    const char* dos_pattern;
    int32_t active;
    bool given;
  };
  const Case cases[] = {
      {"nothing given", "", 0, false},
      {"only further patterns active, main pattern empty", "", 1, true},
      {"only main pattern", "*.C", 0, true},
      {"both", "*.C", 1, true},
  };
  for (const Case& c : cases) {
    SearchState state;
    state.pszDosPattern = c.dos_pattern;
    state.patterns.active = c.active;
    // Stored in every case, so the first row also shows that a further pattern which is present
    // but not active does not count as given.
    state.patterns.SetPattern(2, "*.H");
    EXPECT_EQ(PatternGiven(state), c.given) << c.name;
  }
}

// Tells the two resets apart. The one after a root may clear only the two thread counters, since
// the others add up over the whole search; the one at search start clears every counter in the
// table.
TEST(SearchState, CounterResets) {
  struct Counter {
    const char* name;
    RelaxedAtomic<uint64_t> SearchState::*member;
    bool reset_after_each_root;
  };
  const Counter counters[] = {
      {"ulSearchCnt", &SearchState::ulSearchCnt, false},
      {"ulActionCnt", &SearchState::ulActionCnt, false},
      {"ulMatchedCnt", &SearchState::ulMatchedCnt, false},
      {"ulTextSearchCnt", &SearchState::ulTextSearchCnt, false},
      {"ulTotalFilesCnt", &SearchState::ulTotalFilesCnt, false},
      {"ulSameFilesCnt", &SearchState::ulSameFilesCnt, false},
      {"ulThreadCount", &SearchState::ulThreadCount, true},
      {"ulThreadStopCount", &SearchState::ulThreadStopCount, true},
      {"ulMemUsed", &SearchState::ulMemUsed, false},
      {"ulMemOverflowCount", &SearchState::ulMemOverflowCount, false},
      {"ulInPathFilesCnt", &SearchState::ulInPathFilesCnt, false},
      {"ulNotInPathFilesCnt", &SearchState::ulNotInPathFilesCnt, false},
  };
  SearchState state;
  // Each counter gets its own value, from 2^33 + 1 for the first to 2^33 + 12 for the last. The
  // check for survivors relies on all of them being above 2^33: a counter cut to 32 bits would
  // hold just 1 to 12 and fail it.
  auto fill = [&] {
    uint64_t value = uint64_t{1} << 33;  // beyond 32 bits: counters are 64-bit
    for (const Counter& c : counters) (state.*c.member) = ++value;
  };

  fill();
  ResetRootThreadCounters(state);
  for (const Counter& c : counters) {
    if (c.reset_after_each_root) {
      EXPECT_EQ((state.*c.member).load(), 0u) << c.name << " after a root";
    } else {
      EXPECT_GT((state.*c.member).load(), uint64_t{1} << 33) << c.name << " must survive the end of a root";
    }
  }

  // Filled again because the first reset left the two thread counters at 0, and a second reset
  // that skipped them would go unnoticed.
  fill();
  ResetSearchCounters(state);
  for (const Counter& c : counters) EXPECT_EQ((state.*c.member).load(), 0u) << c.name << " at search start";
}

// Five strings with replacements and options, strings 2-5 on, "Dirs only" checked.
void FillTextRequest(SearchState& state) {
  TextSearch& ts = state.text_search;
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    ts.special[i] = 1;
    ts.case_sensitive[i] = 1;
    // The index is built into the text, "^410$" for the first string and "^414$" for the fifth, so
    // strings that changed places would be noticed by ExpectTextRequestKept().
    ts.SetText(i, "^41" + std::to_string(i) + "$", '^', '$');
    ts.SetReplacement(i, "4142");
  }
  ts.more_strings_on = 1;
  state.iDirSearch = 1;
}

// Covers the typed texts, their hex forms and the flags that go with them, then the two switches
// outside the strings. The messages number the strings from 1, as the user does, while the arrays
// start at 0.
void ExpectTextRequestEmptied(const SearchState& state, const std::string& name) {
  const TextSearch& ts = state.text_search;
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    EXPECT_EQ(ts.text[i], "") << name << ", string " << i + 1;
    EXPECT_EQ(ts.hex_bytes[i], "") << name << ", string " << i + 1;
    EXPECT_EQ(ts.replacement[i], "") << name << ", string " << i + 1;
    EXPECT_EQ(ts.hex_replacement[i], "") << name << ", string " << i + 1;
    EXPECT_EQ(ts.in_use[i], 0) << name << ", string " << i + 1;
    EXPECT_EQ(ts.replace[i], 0) << name << ", string " << i + 1;
    EXPECT_EQ(ts.starts_at_line_start[i], 0) << name << ", string " << i + 1;
    EXPECT_EQ(ts.ends_at_line_end[i], 0) << name << ", string " << i + 1;
    EXPECT_EQ(ts.end_adjustment[i], 0) << name << ", string " << i + 1;
  }
  EXPECT_EQ(ts.more_strings_on, 0) << name;
  EXPECT_EQ(state.iDirSearch.load(), 0) << name;
}

// The values expected here repeat those FillTextRequest() writes, so the two have to be changed
// together.
void ExpectTextRequestKept(const SearchState& state, const std::string& name) {
  const TextSearch& ts = state.text_search;
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    EXPECT_EQ(ts.text[i], "^41" + std::to_string(i) + "$") << name << ", string " << i + 1;
    EXPECT_EQ(ts.in_use[i], 1) << name << ", string " << i + 1;
    EXPECT_EQ(ts.replacement[i], "4142") << name << ", string " << i + 1;
    EXPECT_EQ(ts.replace[i], 1) << name << ", string " << i + 1;
  }
  EXPECT_EQ(ts.more_strings_on, 1) << name;
  EXPECT_EQ(state.iDirSearch.load(), 1) << name;
}

// The strings must go as soon as one of the modes is on. The last row is the counterpart: with
// both off, the same call has to leave the filled request untouched, so emptying it
// unconditionally would fail.
TEST(TextStringLock, EitherModeEmptiesTheStringsAndDisablesTheirControls) {
  struct Case {
    const char* name;
    bool extreme_on;
    bool duplicate_on;
    TextControls controls;
  };
  const Case cases[] = {
      {"N-extreme on", true, false, TextControls::Disabled},
      {"duplicates on", false, true, TextControls::Disabled},
      {"both on", true, true, TextControls::Disabled},
      {"both off", false, false, TextControls::Enabled},
  };
  for (const Case& c : cases) {
    // A new, filled state for each row; otherwise the strings emptied by one row would make the
    // next one pass without the lock doing anything.
    SearchState state;
    FillTextRequest(state);
    EXPECT_EQ(ApplyTextStringLock(state, c.extreme_on, c.duplicate_on), c.controls) << c.name;
    if (c.controls == TextControls::Disabled) {
      ExpectTextRequestEmptied(state, c.name);
      // Options that are not derived from the texts stay as the user set them.
      EXPECT_EQ(state.text_search.case_sensitive[0], 1) << c.name;
      EXPECT_EQ(state.text_search.special[4], 1) << c.name;
    } else {
      ExpectTextRequestKept(state, c.name);
    }
  }
}

// One state goes through all the steps, unlike the test above. The third step matters most:
// N-extreme is switched off, yet the answer stays Disabled because duplicates are still on.
TEST(TextStringLock, SwitchingOffReenablesOnlyWhenNeitherModeStaysOn) {
  struct Step {
    bool extreme_on;
    bool duplicate_on;
    TextControls controls;
  };
  const Step steps[] = {
      {true, false, TextControls::Disabled},  // N-extreme switched on
      {true, true, TextControls::Disabled},   // duplicates switched on as well
      {false, true, TextControls::Disabled},  // N-extreme off, duplicates still on
      {false, false, TextControls::Enabled},  // duplicates off: strings usable again
  };
  SearchState state;
  FillTextRequest(state);
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    EXPECT_EQ(ApplyTextStringLock(state, s.extreme_on, s.duplicate_on), s.controls) << "step " << n;
  }
  // Once enabled again, new strings are taken and kept.
  FillTextRequest(state);
  // The first step had emptied the strings, so they were filled anew just before; with both modes
  // off, this call must not take them away again.
  EXPECT_EQ(ApplyTextStringLock(state, false, false), TextControls::Enabled);
  ExpectTextRequestKept(state, "after re-enabling");
}

}  // namespace
}  // namespace vyx
