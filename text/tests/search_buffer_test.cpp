/*
 * Runs SearchBuffer over small in-memory texts and compares the lines it writes with the lines
 * expected. RunCases works through a table of cases and searches each one with both scan methods,
 * which have to give the same output. ApplyStrings fills the search record first, then the display
 * options are set, then SearchOutput empties the output and searches. The last two tests do
 * without RunCases, because one needs a buffer larger than its text and the other keeps one
 * session across several searches.
 */
#include "text/search_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "results/entry_formats.h"
#include "text/tests/text_test_support.h"

namespace vyx {
namespace {

using text_testing::ApplyStrings;
using text_testing::SearchOutput;
using text_testing::StringSpec;
using Lines = std::vector<std::string>;

// The same path that SearchOutput gives its job, so the two have to change together. Its drive
// letter is also why the counts land in row 2.
constexpr const char* kHeader = "C:\\DIR\\F.TXT";

// Lines count from 1 and offsets from 0: bc in abc is Occ(1, 1).
std::string Occ(uint64_t line, uint64_t offset) { return OccurrenceLine(line, offset); }

struct Case {
  const char* name;
  std::vector<StringSpec> strings;
  std::string text;
  // Empty means that nothing is written for the file; kHeader alone means that the file is listed
  // without an occurrence.
  Lines want;
  int context_lines = -1;  // -1: no found-line display
};

// Takes a fresh desktop and session for each case and method, so that no count, string or message
// carries over. In the cases, context_lines 0 shows the found line alone and 1 adds a line on
// either side.
void RunCases(const std::vector<Case>& cases) {
  for (const ScanMethod method : {ScanMethod::Fastest, ScanMethod::ByteByByte}) {
    for (const Case& c : cases) {
      RecordingDesktop desktop;
      SearchRun session;
      ApplyStrings(session, c.strings);
      session.state.options.display_found_line = c.context_lines >= 0 ? 1 : 0;
      session.state.options.context_lines = c.context_lines;
      EXPECT_EQ(SearchOutput(session, c.text, method), c.want)
          << c.name << (method == ScanMethod::Fastest ? " (fastest)" : " (byte by byte)");
      EXPECT_TRUE(desktop.errors().empty()) << c.name;
    }
  }
}

TEST(SearchBufferTest, OccurrencesOffsetsAndLines) {
  RunCases({
      {"bc in abc", {{.text = "bc"}}, "abc", {kHeader, "  1: bc", Occ(1, 1)}},
      {"overlapping, all", {{.text = "aa", .all = true}}, "aaaa",
       {kHeader, "  1: aa", Occ(1, 0), Occ(1, 1), Occ(1, 2), CountLine(3)}},
      {"first only", {{.text = "aa"}}, "aaaa", {kHeader, "  1: aa", Occ(1, 0)}},
      {"not case-sensitive", {{.text = "hello", .all = true}}, "HELLO Hello hello",
       {kHeader, "  1: hello", Occ(1, 0), Occ(1, 6), Occ(1, 12), CountLine(3)}},
      {"case-sensitive", {{.text = "hello", .case_sensitive = true, .all = true}}, "HELLO Hello hello",
       {kHeader, "  1: hello", Occ(1, 12), CountLine(1)}},
      {"hex is exact whatever the case option", {{.text = "4142", .all = true, .hex = true}}, "ab AB ab",
       {kHeader, "  1: 4142", Occ(1, 3), CountLine(1)}},
      {"a match on the line feed is on the next line", {{.text = "0A62", .hex = true}}, "a\nb",
       {kHeader, "  1: 0A62", Occ(2, 1)}},
      {"a text that starts with a line feed", {{.text = "x"}}, "\nx", {kHeader, "  1: x", Occ(2, 1)}},
      {"line numbers over empty lines", {{.text = "x", .all = true}}, "x\n\n\r\nx\n",
       {kHeader, "  1: x", Occ(1, 0), Occ(4, 5), CountLine(2)}},
      {"the last byte of a text without a line feed", {{.text = "c"}}, "ab\nabc", {kHeader, "  1: c", Occ(2, 5)}},
      {"a string longer than the text", {{.text = "abcd"}}, "abc", {}},
  });
}

// The start and end of the text serve as word borders too. In "catalog cat" the match at 0 fails
// the word test, and the search goes on to 8 although only the first occurrence is wanted.
TEST(SearchBufferTest, WholeWords) {
  RunCases({
      {"inside a sentence", {{.text = "cat", .word = true}}, "the cat sat", {kHeader, "  1: cat", Occ(1, 4)}},
      {"at the very start", {{.text = "cat", .word = true}}, "cat food", {kHeader, "  1: cat", Occ(1, 0)}},
      {"at the very end", {{.text = "cat", .word = true}}, "a cat", {kHeader, "  1: cat", Occ(1, 2)}},
      {"inside a word", {{.text = "cat", .word = true}}, "concatenate", {}},
      {"at the start of a word", {{.text = "cat", .word = true}}, "catalog", {}},
      {"a failed word test does not end a first-only string", {{.text = "cat", .word = true}}, "catalog cat",
       {kHeader, "  1: cat", Occ(1, 8)}},
  });
}

// The listing follows the joined result, not the single strings: with a found, q missing and c
// found, a AND q OR c writes nothing. A missing NOT string has no occurrence to show, so its file
// gets the header alone.
TEST(SearchBufferTest, ConditionDecidesTheListing) {
  RunCases({
      {"NOT alone, absent: header only", {{.text = "zz", .negate = true}}, "abc", {kHeader}},
      {"NOT alone, present: nothing", {{.text = "ab", .negate = true}}, "abc", {}},
      {"1 AND 2 OR 3 with 2 missing", {{.text = "a"}, {.text = "q", .join = kJoinAnd}, {.text = "c"}}, "abc", {}},
      {"1 OR 2 with 1 missing", {{.text = "q"}, {.text = "c"}}, "abc", {kHeader, "  2: c", Occ(1, 2)}},
      {"found strings in slot order", {{.text = "b", .all = true}, {.text = "a", .all = true}}, "abab",
       {kHeader, "  1: b", Occ(1, 1), Occ(1, 3), CountLine(2), "  2: a", Occ(1, 0), Occ(1, 2), CountLine(2)}},
      {"a found NOT string is listed when the condition holds", {{.text = "a", .negate = true}, {.text = "b"}},
       "ab", {kHeader, "  1: a", Occ(1, 0), "  2: b", Occ(1, 1)}},
  });
}

// The two numbers of a found line are the match's start and its exclusive end within the line,
// both plus 3. The match 123x starts at 2 and ends before 6, which gives 5 and 9. With b$ the
// carriage return belongs to the match, so the end is 6 and not 5. Context lines carry 0 and 0.
TEST(SearchBufferTest, FoundLineDisplay) {
  RunCases({
      {"special string: columns cover the matched bytes", {{.text = "{2,3}#x", .special = true}}, "a 123x b\n",
       {kHeader, "  1: {2,3}#x", Occ(1, 2), "=>  5  9 a 123x b"}, 0},
      {"context lines around the found line", {{.text = "x"}}, "a\nbx\nc\n",
       {kHeader, "  1: x", Occ(2, 3), "+   0  0 a", "=>  4  5 bx", "+   0  0 c"}, 1},
      {"found in a last line without a line feed", {{.text = "c"}}, "ab\nxc",
       {kHeader, "  1: c", Occ(2, 4), "=>  4  5 xc"}, 0},
      {"a match through the carriage return", {{.text = "b$", .special = true}}, "ab\r\n",
       {kHeader, "  1: b$", Occ(1, 1), "=>  4  6 ab"}, 0},
      {"a last line of 261 bytes without a line feed is shown whole", {{.text = "x"}}, "x" + std::string(260, 'a'),
       {kHeader, "  1: x", Occ(1, 0), "=>  3  4 x" + std::string(260, 'a')}, 0},
      {"occurrences on one line share its context lines", {{.text = "ab", .all = true}}, "top\nab ab ab\nend\n",
       {kHeader, "  1: ab", Occ(2, 4), "+   0  0 top", "=>  3  5 ab ab ab", "+   0  0 end", Occ(2, 7),
        "+   0  0 top", "=>  6  8 ab ab ab", "+   0  0 end", Occ(2, 10), "+   0  0 top", "=>  9 11 ab ab ab",
        "+   0  0 end", CountLine(3)},
       1},
      {"a special string with a Joker on a line with context", {{.text = "a*b", .all = true, .special = true}},
       "top\naab\nend", {kHeader, "  1: a*b", Occ(2, 4), "+   0  0 top", "=>  3  6 aab", "+   0  0 end", Occ(2, 5),
                          "+   0  0 top", "=>  4  6 aab", "+   0  0 end", CountLine(2)},
       1},
  });
}

// The buffer is larger than the file: the text ends the buffer, and the
// bytes in front of it are room for replacements, never text.
TEST(SearchBufferTest, BytesInFrontOfTheTextAreNotText) {
  struct Case {
    const char* name;
    StringSpec string;
    Lines want;
    int context_lines = -1;  // -1: no found-line display
  };
  const Case cases[] = {
      {"a word at the start of the text", {.text = "cat", .word = true}, {kHeader, "  1: cat", Occ(1, 0)}},
      {"a plain string reaching in front of the text", {.text = "xcat"}, {}},
      {"the first line shown begins with the text", {.text = "dog"},
       {kHeader, "  1: dog", Occ(2, 4), "+   0  0 cat", "=>  3  6 dog"}, 1},
  };
  for (const ScanMethod method : {ScanMethod::Fastest, ScanMethod::ByteByByte}) {
    for (const Case& c : cases) {
      RecordingDesktop desktop;
      SearchRun session;
      ApplyStrings(session, {c.string});
      session.state.options.display_found_line = c.context_lines >= 0 ? 1 : 0;
      session.state.options.context_lines = c.context_lines;
      std::string buffer = "x\nxcat\ndog";
      FileJob job = text_testing::JobFor(kHeader);
      SearchBuffer(session, job, buffer, 7, method);
      EXPECT_EQ(session.output.LinesFrom(0), c.want)
          << c.name << (method == ScanMethod::Fastest ? " (fastest)" : " (byte by byte)");
    }
  }
}

TEST(SearchBufferTest, ListedFilesAreCountedAndAStopWritesNothing) {
  RecordingDesktop desktop;
  SearchRun session;
  ApplyStrings(session, {{.text = "a", .all = true}, {.text = "b"}, {.text = "z", .negate = true}});
  session.state.options.display_found_line = 0;

  // a OR b OR NOT z.
  EXPECT_EQ(SearchOutput(session, "aXa b", ScanMethod::Fastest),
            (Lines{kHeader, "  1: a", Occ(1, 0), Occ(1, 2), CountLine(2), "  2: b", Occ(1, 4), CountLine(1)}));
  // No string occurs, but NOT z holds, so the file is listed and counted.
  EXPECT_EQ(SearchOutput(session, "none", ScanMethod::Fastest), Lines{kHeader});
  EXPECT_TRUE(SearchOutput(session, "zzz", ScanMethod::Fastest).empty());

  const CountRow& row = session.counts.Row(2);  // drive C:
  // The first search found a twice and b once; the second added a file but no occurrence, and the
  // third added nothing.
  EXPECT_EQ(row.occurrences, (std::array<uint64_t, 5>{2, 1, 0, 0, 0}));
  EXPECT_EQ(row.files, (std::array<uint64_t, 5>{1, 1, 0, 0, 0}));
  EXPECT_EQ(row.file_count, 2u);
  EXPECT_EQ(session.state.ulActionCnt.load(), 2u);

  // With the stop flag set, neither method may write a line or raise a count.
  session.state.stop.sErr = 1;
  for (const ScanMethod method : {ScanMethod::Fastest, ScanMethod::ByteByByte}) {
    EXPECT_TRUE(SearchOutput(session, "aXa b", method).empty());
  }
  EXPECT_EQ(session.state.ulActionCnt.load(), 2u);
  EXPECT_EQ(session.counts.Row(2).file_count, 2u);
}

}  // namespace
}  // namespace vyx
