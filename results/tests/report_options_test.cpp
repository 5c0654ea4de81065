// The option summary of the report: shown texts, the text string lines, the
// pattern, criteria, attribute/size/date and N-extreme lines. Each case
// compares the whole list of lines written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/search_report.h"
#include "results/search_run.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

Lines AllLines(const SearchRun& session) { return session.output.LinesFrom(0); }

// As long as the part that is kept of a cut text, so a cut case shows this string whole and
// nothing of what follows it.
const std::string kForty = "0123456789abcdefghijABCDEFGHIJklmnopqrst";  // 40 characters

// Appends whole units and then trims to the exact length. The unit must not be empty when the
// total is above 0, or the loop would not end.
std::string Repeat(std::string_view unit, std::size_t total) {
  std::string out;
  while (out.size() < total) out += unit;
  out.resize(total);
  return out;
}

// One text string of a case: its slot and what the user typed.
struct StringSpec {
  // Counted from 0: slot 0 is shown as string 1 in the report.
  std::size_t slot;
  std::string text;
  std::string replacement = {};
  int32_t join = kJoinOr;
  int32_t negate = 0;
  int32_t case_sensitive = 0;
  int32_t all = 0;
};

// Fills only the slots named in the specs; the others keep their initial state and count as not
// given.
void SetStrings(SearchRun& session, const std::vector<StringSpec>& specs, int32_t bound) {
  TextSearch& ts = session.state.text_search;
  for (const StringSpec& s : specs) {
    ts.SetText(s.slot, s.text, '^', '$');
    ts.SetReplacement(s.slot, s.replacement);
    ts.join_operator[s.slot] = s.join;
    ts.negate[s.slot] = s.negate;
    ts.case_sensitive[s.slot] = s.case_sensitive;
    ts.all[s.slot] = s.all;
  }
  // Set apart from the specs, so a case can supply a string that lies beyond the searched range.
  session.state.iTxtSrchUpBound = bound;
  // Without strings the text search is off, which is what the case that writes nothing depends on.
  session.state.iSearchFilesGlobal = specs.empty() ? 0 : 1;
}

// String 1 is kept up to 43 characters, the other strings and the replacements up to 50. Longer
// texts are cut to 40 characters, followed by " ... ".
TEST(ReportShownTexts, AreCutAndNumberedByTheirLength) {
  struct Case {
    const char* name;
    StringSpec string;
    std::string shown_text;
    std::string shown_replacement;
  };
  // The cases sit on both sides of the limits. A cut string 1 also loses its number: five blanks
  // stand where "  1: " was, while string 2 keeps "  2: ". A line break becomes one blank per
  // character, so the length stays the same: "a", the break, "b" and 37 of the y make up the 40
  // characters kept. A missing replacement leaves just the five blanks.
  const Case cases[] = {
      {"string 1 short", {0, "abc"}, "  1: abc", "     "},
      {"string 1 of 43 is kept", {0, Repeat("x", 43)}, "  1: " + Repeat("x", 43), "     "},
      {"string 1 of 44 is cut after 40", {0, kForty + "WXYZ"}, "     " + kForty + " ... ", "     "},
      {"string 1 line breaks become blanks", {0, "ab\r\ncd"}, "  1: ab  cd", "     "},
      {"string 1 cut text also loses line breaks", {0, "a\nb" + Repeat("y", 50)},
       "     a b" + Repeat("y", 37) + " ... ", "     "},
      {"replacement of 50 is kept", {0, "abc", Repeat("r", 50)}, "  1: abc", "     " + Repeat("r", 50)},
      {"replacement of 51 is cut after 40", {0, "abc", kForty + Repeat("r", 11)}, "  1: abc",
       "     " + kForty + " ... "},
      {"string 3 of 50 is kept", {2, Repeat("z", 50)}, "  3: " + Repeat("z", 50), "     "},
      {"string 2 of 51 is cut after 40", {1, kForty + Repeat("q", 11), "new"}, "  2: " + kForty + " ... ",
       "     new"},
      {"string 5 of 44 is kept", {4, kForty + "WXYZ"}, "  5: " + kForty + "WXYZ", "     "},
  };
  for (const Case& c : cases) {
    SearchRun session;
    // The bound 5 covers all slots, so the cases differ only in length and slot.
    SetStrings(session, {c.string}, 5);
    PrepareShownTexts(session);
    const TextSearch& ts = session.state.text_search;
    EXPECT_EQ(ts.shown_text[c.string.slot], c.shown_text) << c.name;
    EXPECT_EQ(ts.shown_replacement[c.string.slot], c.shown_replacement) << c.name;
  }
}

TEST(ReportShownTexts, StringsNotSearchedShowNothing) {
  SearchRun session;
  // Slots 0, 1 and 3 have text, but the bound 2 admits only slots 0 and 1.
  SetStrings(session, {{0, "one"}, {1, "two", "2"}, {3, "four"}}, 2);
  // A text left from an earlier call must be emptied, not merely skipped, or a string outside this
  // search would still be shown.
  session.state.text_search.shown_text[3] = "stale";
  PrepareShownTexts(session);
  const TextSearch& ts = session.state.text_search;
  EXPECT_EQ(ts.shown_text[0], "  1: one");
  EXPECT_EQ(ts.shown_text[1], "  2: two");
  EXPECT_EQ(ts.shown_replacement[1], "     2");
  EXPECT_EQ(ts.shown_text[2], "");
  EXPECT_EQ(ts.shown_text[3], "") << "string 4 lies beyond iTxtSrchUpBound";
  // The copy holds the text without number and padding.
  EXPECT_EQ(ts.string1_copy, "one");
}

// The condition comes first, then a heading, then three lines for each string: its text, its
// replacement and its options. The heading is in the singular when one string is listed.
TEST(ReportTextStringLines, DescribeTheConditionAndEachString) {
  const std::string no_options = "Case Sensitive? NO Word? NO All? NO Spez? NO Hex? NO";
  // 48 + 2 + 70 = 120 characters. In pieces of 50 this gives the 48 L with the line break as two
  // blanks, then 50 M, then the remaining 20 M.
  const std::string long_text = Repeat("L", 48) + "\r\n" + Repeat("M", 70);  // 120 characters
  struct Case {
    const char* name;
    std::vector<StringSpec> strings;
    int32_t bound;
    Lines expected;
  };
  // In the first case slot 1 is empty and is passed over, so the AND of string 3 links it directly
  // to string 1. The join operator belongs to the later string of a pair and NOT stands in front
  // of the string it negates. The 49-character string is over the limit of 43 but still takes the
  // one-line form with the cut text. The string of 120 characters is listed in full under its own
  // heading, and a line with one blank stands where the "change to:" line would be.
  const Case cases[] = {
      {"strings 1 and 3, string 3 joined by AND",
       {{0, "foo"}, {2, "bar", "BAZ", kJoinAnd, 0, 1, 1}},
       5,
       {"Text string condition satisfied to be true:", "   String 1 AND   String 3 ",
        "Text Strings within a File are:", "String       1: foo", "change to:      ", no_options,
        "String       3: bar", "change to:      BAZ", "Case Sensitive? YES Word? NO All? YES Spez? NO Hex? NO"}},
      {"only string 1",
       {{0, "abc"}},
       1,
       {"Text string condition satisfied to be true:", "   String 1 ", "Text String within a File is:",
        "String       1: abc", "change to:      ", no_options}},
      {"NOT string 2 joined by OR",
       {{0, "a"}, {1, "b", "", kJoinOr, 1}},
       2,
       {"Text string condition satisfied to be true:", "   String 1 OR  NOT String 2 ",
        "Text Strings within a File are:", "String       1: a", "change to:      ", no_options, "String       2: b",
        "change to:      ", no_options}},
      {"string beyond iTxtSrchUpBound is left out",
       {{0, "a"}, {1, "b", "", kJoinAnd}},
       1,
       {"Text string condition satisfied to be true:", "   String 1 ", "Text String within a File is:",
        "String       1: a", "change to:      ", no_options}},
      {"string 1 of 49 characters is one line",
       {{0, Repeat("k", 49)}},
       1,
       {"Text string condition satisfied to be true:", "   String 1 ", "Text String within a File is:",
        "String          " + Repeat("k", 40) + " ... ", "change to:      ", no_options}},
      {"string 1 of 120 characters is listed in lines of 50",
       {{0, long_text, "short"}},
       1,
       {"Text string condition satisfied to be true:", "   String 1 ", "Text String within a File is:",
        "Long Searchstring 1 supplied:", "  " + Repeat("L", 48) + "  ", "  " + Repeat("M", 50),
        "  " + Repeat("M", 20), " ", no_options}},
      {"no text search writes nothing", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    SetStrings(session, c.strings, c.bound);
    // Has to run before the lines are written, as they carry its numbering and its cuts, for
    // instance the blanks in place of "1:" for the 49 characters.
    PrepareShownTexts(session);
    TextStringLines(session);
    EXPECT_EQ(AllLines(session), c.expected) << c.name;
  }
}

// Checks the options line alone, without a session. An option counts as on only when it is exactly
// 1; the value 2 gives NO.
TEST(ReportTextStringLines, OptionsLineSaysYesOnlyForOne) {
  struct Case {
    const char* name;
    int32_t case_sensitive, word, all, special, hex;
    std::string expected;
    // Default to 0, so the cases before the regular expression ones can leave them out.
    int32_t regex = 0, special_regex = 0, utf8 = 0;  // the language of a special string
  };
  // The language is added only when the string is special, is not hex, and either its own regex
  // option or the common special_regex is on. The UTF-8 option then extends the text in the
  // brackets. The last two cases leave out one condition each: the first is not special, the
  // second is hex with both regex options on.
  const Case cases[] = {
      {"all clear", 0, 0, 0, 0, 0, "Case Sensitive? NO Word? NO All? NO Spez? NO Hex? NO"},
      {"case", 1, 0, 0, 0, 0, "Case Sensitive? YES Word? NO All? NO Spez? NO Hex? NO"},
      {"word", 0, 1, 0, 0, 0, "Case Sensitive? NO Word? YES All? NO Spez? NO Hex? NO"},
      {"all", 0, 0, 1, 0, 0, "Case Sensitive? NO Word? NO All? YES Spez? NO Hex? NO"},
      {"special", 0, 0, 0, 1, 0, "Case Sensitive? NO Word? NO All? NO Spez? YES Hex? NO"},
      {"hex", 0, 0, 0, 0, 1, "Case Sensitive? NO Word? NO All? NO Spez? NO Hex? YES"},
      {"2 is not YES", 2, 2, 2, 2, 2, "Case Sensitive? NO Word? NO All? NO Spez? NO Hex? NO"},
      {"all set", 1, 1, 1, 1, 1, "Case Sensitive? YES Word? YES All? YES Spez? YES Hex? YES"},
      // A regular expression names its language; the pattern language
      // keeps the line as it was.
      {"regex", 0, 0, 0, 1, 0, "Case Sensitive? NO Word? NO All? NO Spez? YES Hex? NO Regex? YES (PCRE2)", 1},
      {"regex by the working option", 0, 0, 0, 1, 0,
       "Case Sensitive? NO Word? NO All? NO Spez? YES Hex? NO Regex? YES (PCRE2)", 0, 1},
      {"regex, UTF-8", 1, 0, 0, 1, 0, "Case Sensitive? YES Word? NO All? NO Spez? YES Hex? NO Regex? YES (PCRE2, UTF-8)",
       1, 0, 1},
      {"the working option, not special", 0, 0, 0, 0, 0, "Case Sensitive? NO Word? NO All? NO Spez? NO Hex? NO", 0, 1},
      {"a hex string is never one", 0, 0, 0, 1, 1, "Case Sensitive? NO Word? NO All? NO Spez? YES Hex? YES", 1, 1},
  };
  for (const Case& c : cases) {
    TextSearch ts;
    // Slot 3 is used throughout, so reading the options of another slot would show up. The
    // regex_utf8 and special_regex options are single values shared by the strings.
    ts.case_sensitive[3] = c.case_sensitive;
    ts.word[3] = c.word;
    ts.all[3] = c.all;
    ts.special[3] = c.special;
    ts.hex[3] = c.hex;
    ts.regex[3] = c.regex;
    ts.special_regex = c.special_regex;
    ts.regex_utf8 = c.utf8;
    EXPECT_EQ(StringOptionsLine(ts, 3), c.expected) << c.name;
  }
}

// Each case sets the same two further patterns, so the active flag alone decides whether they are
// listed.
TEST(ReportPatternLines, ListTheActivePatterns) {
  struct Case {
    const char* name;
    std::string main_pattern;
    int16_t exclusive;
    int32_t further_active;
    int32_t only_8_3;
    Lines expected;
  };
  // With the further patterns on, the heading is in the plural and the empty pattern slots produce
  // no line; an empty main pattern is left out too. The exclusive search puts "Not" in front of
  // each pattern rather than into the heading. The 8.3 line comes after the patterns.
  const Case cases[] = {
      {"main pattern", "*.TXT", 0, 0, 0, {"Matching Dos-Pattern:", "      *.TXT"}},
      {"exclusive", "*.TXT", 1, 0, 0, {"Matching Dos-Pattern:", "    Not  *.TXT"}},
      {"further patterns set but off", "*.TXT", 0, 0, 0, {"Matching Dos-Pattern:", "      *.TXT"}},
      {"further patterns on, empty ones skipped",
       "*.TXT",
       0,
       1,
       0,
       {"Matching Dos-Patterns:", "      *.TXT", "      *.DOC", "      *.C"}},
      {"empty main pattern, further on, exclusive",
       "",
       1,
       1,
       0,
       {"Matching Dos-Patterns:", "    Not  *.DOC", "    Not  *.C"}},
      {"8.3 criterion",
       "*",
       0,
       0,
       1,
       {"Matching Dos-Pattern:", "      *", "Search Filenames NOT matching DOS 8.3 Naming Convention"}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    session.state.suchpattern = c.main_pattern;
    session.state.iExclusiveSearch = c.exclusive;
    // Set in lower case and expected in upper case in the report. The slots 2 and 4 leave gaps
    // around them, which a loop that stops at the first empty slot would not get past.
    session.state.patterns.SetPattern(2, "*.doc");
    session.state.patterns.SetPattern(4, "*.c");
    session.state.patterns.active = c.further_active;
    session.state.size_date.only_8_3 = c.only_8_3;
    PatternLines(session);
    EXPECT_EQ(AllLines(session), c.expected) << c.name;
  }
}

// The criteria share one line in a fixed order, and " / " stands only between two of them, so
// "Date ON" alone has no separator. With none switched on there is no line at all, not even the
// bare heading.
TEST(ReportCriteriaLine, NamesTheCriteriaThatAreOn) {
  struct Case {
    const char* name;
    int32_t attributes, size, date;
    Lines expected;
  };
  const Case cases[] = {
      {"none", 0, 0, 0, {}},
      {"attributes", 1, 0, 0, {"Criterias: Attributes ON"}},
      {"size and date", 0, 1, 1, {"Criterias: Size ON / Date ON"}},
      {"date", 0, 0, 1, {"Criterias: Date ON"}},
      {"all three", 1, 1, 1, {"Criterias: Attributes ON / Size ON / Date ON"}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    session.state.attributes.on = c.attributes;
    session.state.size_date.size_on = c.size;
    session.state.size_date.date_on = c.date;
    CriteriaLine(session);
    EXPECT_EQ(AllLines(session), c.expected) << c.name;
  }
}

TEST(ReportAttributeSizeDateLines, ShowEachCriterionAsEntered) {
  struct Case {
    const char* name;
    AttributeCriteria attributes;
    int32_t size_on, size_relation;
    // 64 bits wide, because 5000000000 lies above 4294967295, the largest 32-bit value, and must
    // be printed in full.
    uint64_t size_value;
    int32_t date_on, date_relation, date_kind;
    Lines expected;
  };
  const AttributeCriteria off;
  // The values follow the order of the report line: read only YES, hidden NO, system Y/N, archive
  // YES. The final 1 switches the criterion on.
  const AttributeCriteria mixed{kAttrMustBeSet, kAttrMustBeClear, kAttrEither, kAttrMustBeSet, 1};
  // The first case has a size of 5 but both switches off, so a value alone writes nothing. A size
  // of 0 is a valid limit and is shown when the switch is on. The date kind chooses the label, and
  // the relation chooses the sign; only "between" shows both dates, with both ends included. The
  // last case fixes the order as attributes, size, date.
  const Case cases[] = {
      {"nothing on", off, 0, kSizeEqual, 5, 0, kDateOn, kDateLastWrite, {}},
      {"attributes", mixed, 0, kSizeEqual, 5, 0, kDateOn, kDateLastWrite,
       {"Read Only  YES  Hidden  NO  System  Y/N  Archive  YES"}},
      {"size equal", off, 1, kSizeEqual, 1024, 0, kDateOn, kDateLastWrite, {"  Size:        = 1024 Bytes"}},
      {"size greater", off, 1, kSizeGreaterThan, 0, 0, kDateOn, kDateLastWrite, {"  Size:        > 0 Bytes"}},
      {"size less, beyond 32 bits", off, 1, kSizeLessThan, 5'000'000'000, 0, kDateOn, kDateLastWrite,
       {"  Size:        < 5000000000 Bytes"}},
      {"date on, last write", off, 0, kSizeEqual, 0, 1, kDateOn, kDateLastWrite, {"  Last Write:  = 01.02.2024"}},
      {"date after, last access", off, 0, kSizeEqual, 0, 1, kDateAfter, kDateLastAccess,
       {"  Last Access:  > 01.02.2024"}},
      {"date before, creation", off, 0, kSizeEqual, 0, 1, kDateBefore, kDateCreation,
       {"  Creation:  < 01.02.2024"}},
      {"date between", off, 0, kSizeEqual, 0, 1, kDateBetween, kDateLastWrite,
       {"  Last Write:  >= 01.02.2024 <= 31.12.2024"}},
      {"all three in order", mixed, 1, kSizeEqual, 7, 1, kDateOn, kDateCreation,
       {"Read Only  YES  Hidden  NO  System  Y/N  Archive  YES", "  Size:        = 7 Bytes",
        "  Creation:  = 01.02.2024"}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    session.state.attributes = c.attributes;
    SizeDateCriteria& sd = session.state.size_date;
    sd.size_on = c.size_on;
    sd.size_relation = c.size_relation;
    sd.size_value = c.size_value;
    sd.date_on = c.date_on;
    sd.date_relation = c.date_relation;
    sd.date_kind = c.date_kind;
    // Both dates are set in each case, so a second date appearing outside "between" would make the
    // comparison fail.
    sd.first_date_text = "01.02.2024";
    sd.second_date_text = "31.12.2024";
    AttributeSizeDateLines(session);
    EXPECT_EQ(AllLines(session), c.expected) << c.name;
  }
}

// Each chosen extreme gets a line of its own with the count, in the order smallest, largest,
// oldest, newest.
TEST(ReportExtremeLines, NameEachChosenExtreme) {
  struct Case {
    const char* name;
    int16_t on, smallest, largest, oldest, newest;
    Lines expected;
  };
  // In the first case the four choices are set but the mode is off, and nothing is written. The
  // newest files are worded "most recent" in the report.
  const Case cases[] = {
      {"mode off", 0, 1, 1, 1, 1, {}},
      {"smallest", 1, 1, 0, 0, 0, {"Search the 25 smallest files"}},
      {"largest", 1, 0, 1, 0, 0, {"Search the 25 largest files"}},
      {"oldest", 1, 0, 0, 1, 0, {"Search the 25 oldest files"}},
      {"newest", 1, 0, 0, 0, 1, {"Search the 25 most recent files"}},
      {"two choices in order", 1, 0, 1, 0, 1, {"Search the 25 largest files", "Search the 25 most recent files"}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    ExtremeFiles& ex = session.state.extremes;
    ex.count = 25;
    ex.on = c.on;
    ex.smallest = c.smallest;
    ex.largest = c.largest;
    ex.oldest = c.oldest;
    ex.newest = c.newest;
    ExtremeLines(session);
    EXPECT_EQ(AllLines(session), c.expected) << c.name;
  }
}

// The header line moves the insert index to 1, so the pattern lines land at positions 1 and 2 and
// push the result, already in the list, down to 3.
TEST(ReportOptionLines, GoInAtTheReportIndexAboveTheResults) {
  SearchRun session;
  session.output.InsertReportLine("header");
  session.output.AppendOutputLine("C:\\RESULT.TXT");
  session.state.suchpattern = "*.TXT";
  PatternLines(session);
  EXPECT_EQ(AllLines(session), (Lines{"header", "Matching Dos-Pattern:", "      *.TXT", "C:\\RESULT.TXT"}));
}

}  // namespace
}  // namespace vyx
