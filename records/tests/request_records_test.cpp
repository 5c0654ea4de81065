// Defaults of every request record, fresh and after ResetRecords(), and the
// limits enforced where pattern texts are set.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "records/search_context.h"
#include "records/search_state.h"

namespace vyx {
namespace {

// One row of the defaults table. get turns the value into an int64_t, so numbers, flags and text
// lengths compare the same way; a text therefore has 0 as its default, meaning empty. dirty does
// double duty: it spoils the field, and its presence marks the field as one that ResetRecords()
// has to restore.
struct DefaultCase {
  std::string name;
  std::function<int64_t(const SearchState&)> get;
  std::function<void(SearchState&)> dirty;  // null: not a record field
  int64_t expected;
};

// A numeric record field: read it, and spoil it with a value that is not its default.
#define RECORD_FIELD(expr, want)                                                                        \
  DefaultCase {                                                                                         \
    #expr, [](const SearchState& s) { return static_cast<int64_t>(s.expr); },                           \
        [](SearchState& s) { s.expr = static_cast<std::remove_cvref_t<decltype(s.expr)>>((want) + 5); }, \
        (want)                                                                                          \
  }
// A text field of a record: its default is empty.
#define RECORD_TEXT(expr)                                                              \
  DefaultCase {                                                                        \
    #expr, [](const SearchState& s) { return static_cast<int64_t>(s.expr.size()); }, \
        [](SearchState& s) { s.expr = "dirty"; }, 0                                    \
  }
// A flag or counter of the search state: starts at 0.
#define STATE_WORD(name) \
  DefaultCase { #name, [](const SearchState& s) { return static_cast<int64_t>(s.name.load()); }, nullptr, 0 }

// Builds the table both default tests run on, so a new record field needs a row here to be covered
// by either. RECORD_FIELD spoils with the default plus 5: size_relation goes from 3008 to 3013,
// attributes.read_only from 2 to 7. Rows for flags, counters and the three state texts have a null
// dirty, because ResetRecords() resets only the request records and leaves those alone.
std::vector<DefaultCase> DefaultCases() {
  std::vector<DefaultCase> cases = {
      RECORD_FIELD(patterns.active, 0),
      RECORD_FIELD(patterns.box_state, 0),
      RECORD_FIELD(size_date.size_on, 0),
      RECORD_FIELD(size_date.size_relation, 3008),
      RECORD_FIELD(size_date.date_on, 0),
      RECORD_FIELD(size_date.date_relation, 3011),
      RECORD_FIELD(size_date.size_value, 0),
      RECORD_FIELD(size_date.only_8_3, 0),
      RECORD_FIELD(size_date.date_kind, 3027),
      RECORD_FIELD(size_date.first_date.value, 0),
      RECORD_FIELD(size_date.second_date.value, 0),
      RECORD_TEXT(size_date.size_text),
      RECORD_TEXT(size_date.first_date_text),
      RECORD_TEXT(size_date.second_date_text),
      RECORD_FIELD(attributes.read_only, 2),
      RECORD_FIELD(attributes.hidden, 2),
      RECORD_FIELD(attributes.system, 2),
      RECORD_FIELD(attributes.archive, 2),
      RECORD_FIELD(attributes.on, 0),
      RECORD_FIELD(extremes.count, 100),
      RECORD_FIELD(extremes.largest, 0),
      RECORD_FIELD(extremes.smallest, 0),
      RECORD_FIELD(extremes.oldest, 1),
      RECORD_FIELD(extremes.newest, 0),
      RECORD_FIELD(extremes.on, 0),
      RECORD_FIELD(options.file_size_limit, 0),
      RECORD_FIELD(options.threads_limit, 100),
      RECORD_FIELD(options.schedule_method, 1),
      RECORD_FIELD(options.warn_on_access_denied, 0),
      RECORD_FIELD(options.warn_on_replace_strings, 1),
      RECORD_FIELD(options.verbose_search_results, 0),
      RECORD_FIELD(options.display_found_line, 1),
      RECORD_FIELD(options.context_lines, 3),
      RECORD_FIELD(options.bubble_help, 1),
      RECORD_FIELD(text_search.more_strings_on, 0),
      RECORD_FIELD(text_search.replacement_written, 0),
      RECORD_TEXT(text_search.string1_copy),
      STATE_WORD(iEnv),
      STATE_WORD(iExclusiveSearch),
      STATE_WORD(iSpezDirOnly),
      STATE_WORD(iDirSearch),
      STATE_WORD(iAllDrives),
      STATE_WORD(iShowIcons),
      STATE_WORD(iWpsFolder),
      STATE_WORD(iBigListBox),
      STATE_WORD(iAllGlobal),
      STATE_WORD(iSearchFilesGlobal),
      STATE_WORD(iTxtSrchUpBound),
      STATE_WORD(iSearchState),
      STATE_WORD(usCountIndex),
      STATE_WORD(stop.sErr),
      STATE_WORD(stop.sDirSearchErr),
      STATE_WORD(stop.sDirSizeErr),
      STATE_WORD(stop.sDelDirErr),
      STATE_WORD(ulSearchCnt),
      STATE_WORD(ulActionCnt),
      STATE_WORD(ulMatchedCnt),
      STATE_WORD(ulTextSearchCnt),
      STATE_WORD(ulTotalFilesCnt),
      STATE_WORD(ulSameFilesCnt),
      STATE_WORD(ulThreadCount),
      STATE_WORD(ulThreadStopCount),
      STATE_WORD(ulMemUsed),
      STATE_WORD(ulMemOverflowCount),
      STATE_WORD(ulInPathFilesCnt),
      STATE_WORD(ulNotInPathFilesCnt),
      {"pszDosPattern", [](const SearchState& s) { return static_cast<int64_t>(s.pszDosPattern.size()); }, nullptr, 0},
      {"suchpattern", [](const SearchState& s) { return static_cast<int64_t>(s.suchpattern.size()); }, nullptr, 0},
      {"pszEnvironment", [](const SearchState& s) { return static_cast<int64_t>(s.pszEnvironment.size()); }, nullptr,
       0},
  };
  // The further patterns are reached by number through Pattern() and SetPattern(), so the macros
  // do not fit them. Each lambda takes n by value: it runs after this loop has ended, when a
  // reference to n would dangle.
  for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) {
    cases.push_back({"patterns.Pattern(" + std::to_string(n) + ")",
                     [n](const SearchState& s) { return static_cast<int64_t>(s.patterns.Pattern(n).size()); },
                     [n](SearchState& s) { s.patterns.SetPattern(n, "*.dirty"); }, 0});
  }
  // Per-string fields of TextSearch: every flag starts at 0.
  using Flags = PerString<int32_t> TextSearch::*;
  // Pointers to members, so that one pair of lambdas below can serve every array listed:
  // s.text_search.*member picks the array and [i] the string. A new per-string flag that starts at
  // 0 needs just one more entry.
  const std::vector<std::pair<const char*, Flags>> flags = {
      {"join_operator", &TextSearch::join_operator},
      {"negate", &TextSearch::negate},
      {"all", &TextSearch::all},
      {"word", &TextSearch::word},
      {"case_sensitive", &TextSearch::case_sensitive},
      {"hex", &TextSearch::hex},
      {"in_use", &TextSearch::in_use},
      {"replace", &TextSearch::replace},
      {"special", &TextSearch::special},
      {"starts_at_line_start", &TextSearch::starts_at_line_start},
      {"ends_at_line_end", &TextSearch::ends_at_line_end},
      {"end_adjustment", &TextSearch::end_adjustment},
  };
  using Texts = PerString<std::string> TextSearch::*;
  // Kept apart from the flags because the arrays have another element type and are judged by
  // length instead of by value.
  const std::vector<std::pair<const char*, Texts>> texts = {
      {"text", &TextSearch::text},
      {"hex_bytes", &TextSearch::hex_bytes},
      {"replacement", &TextSearch::replacement},
      {"hex_replacement", &TextSearch::hex_replacement},
      {"shown_text", &TextSearch::shown_text},
      {"shown_replacement", &TextSearch::shown_replacement},
  };
  // Adds 18 rows for each string, 12 flags and 6 texts. The index becomes part of the row's name,
  // as in text_search.negate[2], so a failure points at the array and the slot; it counts from 0.
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    for (const auto& [name, member] : flags) {
      // member and i are copied into the lambdas, since the rows outlive both loops. The spoiling
      // value 7 only has to differ from the expected 0.
      cases.push_back({std::string("text_search.") + name + index,
                       [member, i](const SearchState& s) { return int64_t{(s.text_search.*member)[i]}; },
                       [member, i](SearchState& s) { (s.text_search.*member)[i] = 7; }, 0});
    }
    for (const auto& [name, member] : texts) {
      cases.push_back({std::string("text_search.") + name + index,
                       [member, i](const SearchState& s) {
                         return static_cast<int64_t>((s.text_search.*member)[i].size());
                       },
                       [member, i](SearchState& s) { (s.text_search.*member)[i] = "dirty"; }, 0});
    }
  }
  return cases;
}

// Tests the initial values of the members alone: nothing is reset first, so a default that only
// ResetRecords() put in place would fail here.
TEST(RequestRecords, FreshStateHasEveryDefault) {
  const SearchState state;
  for (const DefaultCase& c : DefaultCases()) {
    EXPECT_EQ(c.get(state), c.expected) << c.name;
  }
}

// Spoils the record fields, resets once and compares with the same table the fresh state is held
// to. That ties the two sources of defaults together: a value changed in a member's initialiser
// but not in its Reset(), or the other way round, fails one of the two tests.
TEST(RequestRecords, ResetRecordsRestoresEveryRecordDefault) {
  SearchState state;
  const std::vector<DefaultCase> cases = DefaultCases();
  // The whole state is spoilt before the single reset, so the six records have to be restored
  // together by one call.
  for (const DefaultCase& c : cases) {
    if (!c.dirty) continue;
    c.dirty(state);
    // Without this check a spoiling function that had no effect would let the comparison after the
    // reset pass for nothing. It is an ASSERT because going on would then prove little: the test
    // stops at the first such row.
    ASSERT_NE(c.get(state), c.expected) << c.name << " was not spoilt by the test";
  }
  state.ResetRecords();
  for (const DefaultCase& c : cases) {
    if (c.dirty) {
      EXPECT_EQ(c.get(state), c.expected) << c.name;
    }
  }
}

// Cutting and upper-casing belong to SetPattern(), so the expected texts are what Pattern() gives
// back, not what was typed. Each typed text is tried in every slot from kFirst to kLast.
TEST(RequestRecords, FurtherPatternsAreCutTo32AndUpperCased) {
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
  };
  // 26 letters and the 6 characters "*.?123" make exactly 32, the longest text kept whole. One
  // more "x" makes 33, and the stored text must then equal the upper-cased 32 with no trace of the
  // x.
  const std::string thirty_two = "abcdefghijklmnopqrstuvwxyz*.?123";
  const std::string thirty_two_upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*.?123";
  // In the row with bytes above 127, the escape \xe4 ends at the z only because z is no hex digit.
  // A letter from a to f in its place would be drawn into the escape and change the byte. The
  // expected text keeps that byte and raises only the ASCII letters.
  const Case cases[] = {
      {"lower case", "*.txt", "*.TXT"},
      {"mixed with digits", "Read?me.1st", "READ?ME.1ST"},
      {"bytes above 127 unchanged", "\xe4z.doc", "\xe4Z.DOC"},
      {"exactly 32", thirty_two, thirty_two_upper},
      {"33 cut to 32", thirty_two + "x", thirty_two_upper},
      {"empty = unused", "", ""},
  };
  for (const Case& c : cases) {
    for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) {
      // A new set for each slot, so that a pattern left by the previous round cannot hide or fake
      // a leak.
      PatternSet set;
      set.SetPattern(n, c.typed);
      EXPECT_EQ(set.Pattern(n), c.stored) << c.name << ", pattern " << n;
      // Reads back the other slots, which were never set and so must still be empty; a wrong slot
      // index in SetPattern() would show up here.
      for (int other = PatternSet::kFirst; other <= PatternSet::kLast; ++other) {
        if (other != n) {
          EXPECT_EQ(set.Pattern(other), "") << c.name << ": pattern " << n << " leaked into " << other;
        }
      }
    }
  }
}

// Looks at a default-constructed job through its nested records: the job, its context and the
// SearchContext copy inside that. Code that fills a job only in part relies on the rest being
// zero, null or empty.
TEST(RequestRecords, FileJobStartsEmpty) {
  const FileJob job;
  const FileJobContext& jc = job.context;
  const SearchContext& sc = jc.context_copy;
  struct Case {
    const char* name;
    bool holds;
  };
  // Each row joins several fields into one bool, worked out while the table is built. A failure
  // therefore names the group, not the field; split the row to find the culprit.
  const Case cases[] = {
      {"job texts empty", job.allocated_text.empty() && job.size_text.empty()},
      {"job sizes 0", job.size == 0 && job.allocated == 0},
      {"job stamps 0", job.last_write == FileStamp{} && job.last_access == FileStamp{} && job.creation == FileStamp{}},
      {"job not 8.3 flag 0", job.not_8_3 == 0},
      {"record pointers null", !jc.text_search && !jc.options && !jc.metacharacters && !jc.duplicates &&
                                   !jc.extremes && !jc.folder},
      {"buffer bookkeeping 0", jc.buffer_size == 0 && jc.read_size == 0 && jc.reserved_kb == 0 && jc.over_budget == 0},
      {"file name empty", jc.file_name.empty()},
      {"context budget 0", sc.memory_budget_kb == 0},
      {"context texts empty", sc.statement.empty() && sc.old_value.empty() && sc.new_value.empty() &&
                                  sc.directory.empty() && sc.config_sys_name.empty()},
      {"context walk mode search", sc.walk_mode == kWalkSearch},
      {"context counters 0", sc.found == 0 && sc.config_phase == 0 && sc.occurrence == 0 && sc.match_counter == 0},
      {"context pointers null", !sc.bucket_index && !sc.list_head && !sc.list_tail && !sc.request},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds) << c.name;
}

}  // namespace
}  // namespace vyx
