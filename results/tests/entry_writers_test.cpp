/*
 * Checks the report lines that one search string leaves for a file. Record and Replace play the
 * matcher's part: they set the fields of a FileMatchState, change the text in memory and have the
 * Add functions append lines to the list of the current string. ListString then adds the count and
 * writes heading and list to the session's output. Order matters, because Replace works on the
 * occurrence that Record stored last.
 */
#include "results/entry_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/entry_formats.h"
#include "results/search_run.h"

namespace vyx {
namespace {

std::vector<std::string> ListTexts(const LineBlock& list) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < list.size(); ++k) out.emplace_back(list[k]);
  return out;
}

// One occurrence as the matcher records it: where it stands, the occurrence
// line and the found-line display, then (when a replacement text is given)
// the in-memory replacement and its replaced-line display.
struct Occurrence {
  uint64_t line_number;
  uint64_t position;
  uint64_t line_start;
  // Offset of the line's last byte, the line feed: 8 for "cat one" with CR LF.
  uint64_t line_end;
};

void Record(SearchRun& session, FileMatchState& match, const Occurrence& at,
            const std::string& text, uint64_t matched) {
  match.line_number = at.line_number;
  match.position = at.position;
  match.line_start = at.line_start;
  match.line_end = at.line_end;
  match.found[match.current_string] = 1;
  // Has to be set before AddFoundLine, which gets the length from here for the end column: cat at
  // the line start gives columns 3 and 6.
  match.window.matched_length = matched;
  AddOccurrenceLine(match);
  AddFoundLine(session, match, text);
}

void Replace(SearchRun& session, FileMatchState& match, std::string& text, uint64_t matched,
             const std::string& replacement) {
  text.replace(match.position, matched, replacement);
  match.window.replacement_length = replacement.size();
  // The line end moves with the text: 8 + 5 - 3 = 10 when cat becomes tiger. Adding before
  // subtracting keeps the unsigned value from dropping below zero on the way.
  match.line_end = match.line_end + replacement.size() - matched;
  AddReplacedLine(session, match, text);
}

// The file's lines for the current string, in the matcher's order.
void ListString(SearchRun& session, FileMatchState& match) {
  // Has to come before the writing, since the count is stored with the match and comes out as its
  // last line.
  AddCountLine(session, match);
  ASSERT_EQ(WriteStringLines(session, match), 1);
  ASSERT_EQ(WriteStringList(session, match), 1);
}

void SetUpCatToTiger(SearchRun& session) {
  TextSearch& ts = session.state.text_search;
  ts.shown_text[0] = "  1: cat";
  ts.shown_replacement[0] = "     tiger";
  ts.replace[0] = 1;
  session.state.iAllGlobal = 1;
  session.state.options.display_found_line = 1;
  session.state.options.context_lines = 0;
}

// The text in memory is changed in both cases; replacement_written alone decides the outcome and
// is set after the matching. When it is false the <= lines are left out of the output and the
// replacement heading gets its marker, although Replace had recorded those lines.
TEST(StringBlock, WrittenAndRefusedReplacement) {
  struct Case {
    const char* name;
    bool written;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"replacement written",
       true,
       {"  1: cat", "     tiger", "Line:    1  at Offset (DEC/HEX):          /       ",
        "=>  3  6 cat one", "<=  3  8 tiger one",
        "Line:    2  at Offset (DEC/HEX):       11 /      B", "=>  3  6 cat two",
        "<=  3  8 tiger two", "2 Occurences found"}},
      {"replacement refused",
       false,
       {"  1: cat", "     tiger !!! NOT REPLACED !!!",
        "Line:    1  at Offset (DEC/HEX):          /       ", "=>  3  6 cat one",
        "Line:    2  at Offset (DEC/HEX):       11 /      B", "=>  3  6 cat two",
        "2 Occurences found"}},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    SearchRun session;
    SetUpCatToTiger(session);
    FileMatchState match;
    std::string text = "cat one\r\ncat two\r\n";
    Record(session, match, {1, 0, 0, 8}, text, 3);
    Replace(session, match, text, 3, "tiger");
    ASSERT_EQ(text, "tiger one\r\ncat two\r\n");
    // The second line starts at 11, not 9, because the first replacement made the text two bytes
    // longer; 11 is the B in the hexadecimal column.
    Record(session, match, {2, 11, 11, 19}, text, 3);
    Replace(session, match, text, 3, "tiger");
    EXPECT_EQ(match.occurrence_count[0], 2u) << c.name;

    match.replacement_written = c.written;
    ListString(session, match);
    EXPECT_EQ(session.output.LinesFrom(0), c.want) << c.name;
    EXPECT_TRUE(desktop.errors().empty()) << c.name;
  }
}

// iAllGlobal governs the count line, found governs the whole block. In the last case an occurrence
// line has been recorded, yet nothing is written because found is 0.
TEST(StringBlock, CountLineAndFoundFlagGateTheLines) {
  struct Case {
    const char* name;
    int16_t all_global;
    int32_t found;
    std::vector<std::string> want;
  };
  const std::string occurrence = "Line:    3  at Offset (DEC/HEX):       40 /     28";
  const Case cases[] = {
      {"every occurrence wanted: count line", 1, 1, {"  2: dog", occurrence, "1 Occurence  found"}},
      {"first occurrence only: no count line", 0, 1, {"  2: dog", occurrence}},
      {"string not found: nothing", 1, 0, {}},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    SearchRun session;
    session.state.text_search.shown_text[1] = "  2: dog";
    session.state.iAllGlobal = c.all_global;
    session.state.options.display_found_line = 0;
    FileMatchState match;
    match.current_string = 1;
    match.line_number = 3;
    match.position = 40;
    AddOccurrenceLine(match);
    match.found[1] = c.found;
    ListString(session, match);
    EXPECT_EQ(session.output.LinesFrom(0), c.want) << c.name;
    EXPECT_TRUE(match.occurrences[0].empty()) << c.name;  // other strings untouched
  }
}

TEST(FoundLineDisplay, ContextLinesAndReplacedLinePlacement) {
  RecordingDesktop desktop;
  SearchRun session;
  session.state.options.display_found_line = 1;
  session.state.options.context_lines = 2;

  // Match in line 1 of a 10-line file: the found line and lines 2 and 3.
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "line" + std::to_string(i) + "\r\n";
  FileMatchState first;
  Record(session, first, {1, 0, 0, 6}, ten, 4);
  EXPECT_EQ(ListTexts(first.occurrences[0]),
            (std::vector<std::string>{"Line:    1  at Offset (DEC/HEX):          /       ",
                                      "=>  3  7 line1", "+   0  0 line2", "+   0  0 line3"}));

  // The replaced line goes right behind the found line, before the context
  // lines after it.
  session.state.options.context_lines = 1;
  FileMatchState second;
  std::string text = "aa\r\nxcat\r\nbb\r\n";
  // The line xcat spans 4 to 9, and the match at 5 gives 5 - 4 + 3 = 4 as its start column. As dog
  // is as long as cat, both display lines show 4 and 7.
  Record(session, second, {2, 5, 4, 9}, text, 3);
  Replace(session, second, text, 3, "dog");
  EXPECT_EQ(ListTexts(second.occurrences[0]),
            (std::vector<std::string>{"Line:    2  at Offset (DEC/HEX):        5 /      5",
                                      "+   0  0 aa", "=>  4  7 xcat", "<=  4  7 xdog", "+   0  0 bb"}));
  EXPECT_TRUE(desktop.errors().empty());
}

// With display_found_line at 0 the three context lines asked for have no effect, and Replace adds
// no line although the text itself changes.
TEST(FoundLineDisplay, OptionOffAddsNothing) {
  RecordingDesktop desktop;
  SearchRun session;
  session.state.options.display_found_line = 0;
  session.state.options.context_lines = 3;
  FileMatchState match;
  std::string text = "a cat\n";
  Record(session, match, {1, 2, 0, 5}, text, 3);
  Replace(session, match, text, 3, "dog");
  EXPECT_EQ(ListTexts(match.occurrences[0]),
            (std::vector<std::string>{"Line:    1  at Offset (DEC/HEX):        2 /      2"}));
}

}  // namespace
}  // namespace vyx
