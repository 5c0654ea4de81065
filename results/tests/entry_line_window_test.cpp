/*
 * Checks how a line and its neighbours are picked out of a text and turned into display lines.
 * LineAt yields a LineSpan, CollectLines gathers the spans around it into a LineWindow, and
 * DisplayLine turns a span into prefix, two columns and text. The first tests compare with literal
 * results. The last two take two routes over the same text, whole or split, remembered or
 * collected afresh, and demand equal spans.
 */
#include "results/line_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vyx {
namespace {

// A line of `length` bytes cycling through the lower-case letters, so that
// every cut shows where it starts.
std::string Letters(std::size_t length) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// A column is the match's distance from the first byte shown, plus three for the prefix and the
// blank behind it, plus eleven when "Truncated! " stands in front. With the line at 4 and five
// bytes found at 7 that is 7 - 4 + 3 = 6, and 6 + 5 = 11 for the end. In the 300-byte line the cut
// starts at 90, so the match at 100 gets 10 + 3 + 11 = 24.
TEST(DisplayLine, ColumnsTextAndCuts) {
  const std::string long300 = Letters(300) + "\r\nnext line\r\n";
  const std::string long600 = Letters(600) + "\r\n";
  const std::string exactly260 = Letters(260) + "\n";
  const std::string crlf260 = Letters(260) + "\r\n";
  struct Case {
    const char* name;
    std::string prefix;
    std::string text;
    // Both ends are offsets into the text, and the end is the last byte itself: in the first case
    // {4, 13} stops on the line feed.
    LineSpan line;
    std::optional<FoundText> found;
    std::string want;
  };
  // The length limit is met from both sides: 260 letters and a bare line feed span 261 bytes and
  // stay whole, while with CR LF they span 262 and are cut. In the empty line the match at 2 lies
  // before the line start at 3, and the column is still 2 - 3 + 3 = 2. An end column of 4 + 2000
  // shows as 999, so the field keeps its width.
  const Case cases[] = {
      {"CR LF line, match inside", "=>", "ab\r\ncd hello\r\nxy", {4, 13}, FoundText{7, 5},
       "=>  6 11 cd hello"},
      {"LF-only line keeps its last byte", "=>", "cd hello\nxy", {0, 8}, FoundText{3, 5},
       "=>  6 11 cd hello"},
      {"last line without a line feed is shown whole", "+ ", "xy\nlast", {3, 6}, std::nullopt,
       "+   0  0 last"},
      {"match at the line start", "=>", "hello\r\n", {0, 6}, FoundText{0, 5}, "=>  3  8 hello"},
      {"NUL bytes become blanks", "+ ", std::string("a\0b\0\r\n", 6), {0, 5}, std::nullopt,
       "+   0  0 a b "},
      {"a carriage return inside a short line is kept", "+ ", "a\rb\n", {0, 3}, std::nullopt,
       "+   0  0 a\rb"},
      {"a found short line keeps its CR, blanks its NUL, drops CR LF", "=>",
       std::string("x\ry\0z\r\n", 7), {0, 6}, FoundText{2, 1}, std::string("=>  5  6 x\ry z")},
      {"a cut line shows CR and NUL as blanks", "=>", "a\rb" + std::string(1, '\0') + Letters(300) + "\r\n",
       {0, 305}, FoundText{1, 1}, "=> 15 16 Truncated! a b " + Letters(241)},
      {"replaced form uses the given length", "<=", "x tiger\r\n", {0, 8}, FoundText{2, 5},
       "<=  5 10 x tiger"},
      {"300-byte line cut 10 bytes before the match", "=>", long300, {0, 301}, FoundText{100, 4},
       "=> 24 28 Truncated! " + long300.substr(90, 210)},
      {"long line shows at most 245 bytes", "=>", long600, {0, 601}, FoundText{100, 4},
       "=> 24 28 Truncated! " + long600.substr(90, 245)},
      {"long line with an early match is cut from its start", "=>", long600, {0, 601},
       FoundText{5, 2}, "=> 19 21 Truncated! " + long600.substr(0, 245)},
      {"long context line from its start, columns 0", "+ ", long600, {0, 601}, std::nullopt,
       "+   0  0 Truncated! " + long600.substr(0, 245)},
      {"260 bytes before a bare line feed are not cut", "+ ", exactly260, {0, 260}, std::nullopt,
       "+   0  0 " + exactly260.substr(0, 260)},
      {"260 bytes before CR LF are cut", "+ ", crlf260, {0, 261}, std::nullopt,
       "+   0  0 Truncated! " + crlf260.substr(0, 245)},
      {"end column kept to three digits", "=>", "abc\n", {0, 3}, FoundText{1, 2000},
       "=>  4999 abc"},
      {"empty line past the end of the text", "=>", "ab\n", {3, 3}, FoundText{2, 1}, "=>  2  3 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayLine(c.prefix, c.text, c.line, c.found), c.want) << c.name;
  }
}

// The shown bytes of each collected line (terminators left out).
std::vector<std::string> Contents(const std::string& text, const LineWindow& window) {
  std::vector<std::string> out;
  for (const LineSpan& line : window.lines) {
    // A line may start at the very end of the text, where there is no byte to take; it yields an
    // empty string. The end offset is inclusive, hence the + 1.
    std::string s = line.start < text.size() ? text.substr(line.start, line.end - line.start + 1) : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    out.push_back(s);
  }
  return out;
}

std::string TenLines() {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += "line" + std::to_string(i) + "\r\n";
  return text;
}

// found_index counts the lines kept in front of the found one: with two lines of context it is 0
// for line1, 1 for line2 and 2 for line5. Neighbours that the text does not have are left out, not
// padded with empty spans.
TEST(CollectLines, WindowAroundTheFoundLine) {
  const std::string ten = TenLines();
  auto start_of = [&](const std::string& text, const std::string& line) {
    return static_cast<uint64_t>(text.find(line));
  };
  struct Case {
    const char* name;
    std::string text;
    uint64_t found_start;
    int context;
    std::vector<std::string> want;
    std::size_t want_found;
  };
  const Case cases[] = {
      {"match in line 1 of 10, two lines of context", ten, 0, 2, {"line1", "line2", "line3"}, 0},
      {"match in line 2: one line before, two after", ten, start_of(ten, "line2"), 2,
       {"line1", "line2", "line3", "line4"}, 1},
      {"match in line 5", ten, start_of(ten, "line5"), 2,
       {"line3", "line4", "line5", "line6", "line7"}, 2},
      {"match in the last line", ten, start_of(ten, "line10"), 2, {"line8", "line9", "line10"}, 2},
      {"no context", ten, start_of(ten, "line5"), 0, {"line5"}, 0},
      {"negative context counts as none", ten, start_of(ten, "line5"), -3, {"line5"}, 0},
      {"Ctrl-Z after CR LF is no line", "l1\r\nl2\r\n\x1A", 4, 2, {"l1", "l2"}, 1},
      {"Ctrl-Z after a bare line feed is a line", "l1\nl2\n\x1A", 0, 3, {"l1", "l2", "\x1A"}, 0},
      {"a Ctrl-Z that is the found line stays", "l1\r\n\x1A", 4, 2, {"l1", "\x1A"}, 1},
      {"text beginning with a line feed", "\nl2\nl3\n", 1, 1, {"", "l2", "l3"}, 1},
      {"found line is the empty end of the text", "l1\nl2\n", 6, 1, {"l2", ""}, 1},
      {"last line without a line feed", "l1\nl2", 3, 1, {"l1", "l2"}, 1},
  };
  for (const Case& c : cases) {
    LineWindow window;
    window.lines.push_back({99, 99});  // left over from an earlier occurrence
    CollectLines(window, c.text, LineAt(c.text, c.found_start), c.context);
    EXPECT_EQ(Contents(c.text, window), c.want) << c.name;
    EXPECT_EQ(window.found_index, c.want_found) << c.name;
    ASSERT_LT(window.found_index, window.lines.size()) << c.name;
    EXPECT_EQ(window.lines[window.found_index].start, c.found_start) << c.name;
  }
}

TEST(CollectLines, ContextIsLimitedToTheWindowSize) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "x\n";
  LineWindow window;
  // The found line starts at byte 400, as a line takes two bytes. It has 200 lines before it and
  // 199 after it, which leaves room for the limit, and not the edge of the text, to end the
  // window.
  CollectLines(window, text, LineAt(text, 2 * 200), 1000);
  EXPECT_EQ(window.lines.size(), 2u * kMaxContextLines + 1);
  EXPECT_EQ(window.found_index, static_cast<std::size_t>(kMaxContextLines));
}

// A text in two pieces: what lies below the split is read from the front
// piece, never from the back piece (which holds line feeds there).
TEST(CollectLines, ReadsASplitTextWhereItsPiecesAre) {
  const std::string text = "l1\r\nline two\n\nl4\r\n" + Letters(300) + "\r\nla\0st";
  std::vector<uint64_t> starts = {0};
  for (uint64_t p = 0; p < text.size(); ++p) {
    if (text[p] == '\n') starts.push_back(p + 1);
  }
  for (uint64_t split = 0; split <= text.size(); ++split) {
    const std::string front = text.substr(0, split);
    // The filler is as long as the front piece, so an offset means the same byte here as in the
    // whole text. Being made of line feeds, it would produce wrong line ends if it were read.
    const std::string back = std::string(split, '\n') + text.substr(split);
    const SplitText pieces(front, back);
    for (const uint64_t start : starts) {
      SCOPED_TRACE("split " + std::to_string(split) + ", line at " + std::to_string(start));
      const LineSpan line = LineAt(text, start);
      ASSERT_EQ(LineAt(pieces, start), line);
      LineWindow whole;
      LineWindow split_window;
      CollectLines(whole, text, line, 2);
      CollectLines(split_window, pieces, line, 2);
      ASSERT_EQ(split_window.lines, whole.lines);
      ASSERT_EQ(split_window.found_index, whole.found_index);
      for (const LineSpan& shown : whole.lines) {
        // Puts a two-byte match in the middle of the line. The long line spans 18 to 319, so its
        // match is at 18 + 301 / 2 = 168 and the display is cut.
        const FoundText found{shown.start + (shown.end - shown.start) / 2, 2};
        ASSERT_EQ(DisplayLine("=>", pieces, shown, found), DisplayLine("=>", text, shown, found));
      }
    }
  }
}

// A window remembered from the last occurrence, kept in step with the
// replacement made there, is the window collected afresh in the changed text.
TEST(CollectLines, RememberedWindowFollowsReplacements) {
  struct Case {
    const char* name;
    std::string text;
    uint64_t found_start;  // the line the scan stands on
    uint64_t position;     // of the occurrence replaced
    uint64_t matched;
    std::string replacement;
  };
  // The lines start at 0, 4, 8, 17 and 23, so third is 8 and the found line's line feed is at 16.
  // Seven bytes from third + 8 cover that line feed, "four" and its CR LF.
  const std::string lines = "one\ntwo\nab ab ab\nfour\r\nfive\n";
  const uint64_t third = lines.find("ab");
  const Case cases[] = {
      {"growing inside the found line", lines, third, third + 3, 2, "abcd"},
      {"shrinking inside the found line", lines, third, third + 3, 2, "a"},
      {"the same length", lines, third, third, 2, "xy"},
      {"a line feed in the replacement", lines, third, third, 2, "a\nb"},
      {"the match takes the line feed", lines, third, third + 6, 3, "abx"},
      {"the same length over the line feed and the next one", lines, third, third + 8, 7, "-four\r-"},
      {"the same length, keeping the line feed but not the next one", lines, third, third + 8, 7, "\nfour--"},
      {"the match takes the last byte of a text without a line feed", "a\nxyz", 2, 4, 1, "Q"},
      {"the line feed in front of the found line (a match counted on the line after it)", lines, third,
       third - 1, 2, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineWindow remembered;
    CollectLines(remembered, c.text, LineAt(c.text, c.found_start), 2);
    std::string changed = c.text;
    changed.replace(c.position, c.matched, c.replacement);
    // Position and length refer to the text before the change. Spans behind the match have to move
    // with it: when "ab" at 11 becomes "abcd", the next lines start at 19 and 25 instead of 17 and
    // 23.
    NoteReplacement(remembered, c.position, c.matched, c.replacement);
    // The found line as a scan sees it: it keeps its start.
    const LineSpan found = LineAt(changed, c.found_start);
    CollectLines(remembered, changed, found, 2);
    LineWindow fresh;
    CollectLines(fresh, changed, found, 2);
    EXPECT_EQ(remembered.lines, fresh.lines);
    EXPECT_EQ(remembered.found_index, fresh.found_index);
  }
}

}  // namespace
}  // namespace vyx
