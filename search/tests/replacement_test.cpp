// Replacement runs over real files: what the text becomes, what the output
// list shows, and when the file is (not) written.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "search/tests/replacement_fixture.h"

namespace vyx {
namespace {

using text_testing::FileQuestion;
using text_testing::Lines;
using text_testing::StringSpec;

std::string Occ(uint64_t line, uint64_t offset) { return OccurrenceLine(line, offset); }

class ReplacementTest : public text_testing::ReplacementFixture {};

// 'cat' -> 'dog' in 'cat cat', every occurrence, with the found lines shown.
Lines CatDogLines(bool written) {
  Lines lines = {"C:\\f.txt", "  1: cat", ReplacementLine("  -> dog", written), Occ(1, 0), "=>  3  6 cat cat"};
  if (written) lines.push_back("<=  3  6 dog cat");
  lines.push_back(Occ(1, 4));
  lines.push_back("=>  7 10 dog cat");  // the scan goes on in the changed text
  if (written) lines.push_back("<=  7 10 dog dog");
  lines.push_back(CountLine(2));
  return lines;
}

TEST_F(ReplacementTest, TheAnswerAndThePermissionsDecideTheWriteBack) {
  struct Case {
    const char* name;
    int16_t ask;               // "WarnOnReplaceStrings"
    std::optional<Answer> answer;
    mode_t mode;
    int16_t warn_access;       // "WarnOnAccessDenied"
    bool written;
    bool stops;                // Cancel: nothing listed, the search stops
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"Yes", 1, Answer::Yes, 0644, 1, true, false, {}},
      {"not asked", 0, std::nullopt, 0644, 1, true, false, {}},
      {"No", 1, Answer::No, 0644, 1, false, false, {}},
      {"Cancel", 1, Answer::Cancel, 0644, 1, false, true, {}},
      {"read-only", 1, Answer::Yes, 0444, 1, false, false, {"Can't open file C:\\f.txt: \nacces denied."}},
      {"read-only, not asked, no warning", 0, std::nullopt, 0444, 0, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDesktop desktop;
    if (c.answer) desktop.QueueAnswer(*c.answer);
    session_.state.stop.ClearAll();
    session_.state.ulActionCnt = 0;
    session_.state.options.warn_on_replace_strings = c.ask;
    session_.state.options.warn_on_access_denied = c.warn_access;
    text_testing::ApplyStrings(session_, {{.text = "cat", .all = true, .replacement = "dog"}});
    std::remove(tree_.Path("c/f.txt").c_str());  // the last case may have left it read-only
    tree_.Write("c/f.txt", "cat cat", c.mode);

    const Lines lines = Search("f.txt");

    EXPECT_EQ(tree_.Read("c/f.txt"), c.written ? "dog dog" : "cat cat");
    EXPECT_EQ(tree_.Mode("c/f.txt"), c.mode);
    EXPECT_EQ(lines, c.stops ? Lines{} : CatDogLines(c.written));
    EXPECT_EQ(session_.state.stop.sErr.load() != 0, c.stops);
    EXPECT_EQ(session_.state.ulActionCnt.load(), c.stops ? 0u : 1u) << "the file is counted when listed";
    EXPECT_EQ(session_.state.text_search.replacement_written, c.written ? 1 : 0);
    EXPECT_EQ(desktop.questions(), c.ask ? std::vector<std::string>{FileQuestion("C:\\f.txt")}
                                         : std::vector<std::string>{});
    if (c.ask) {
      // Enter answers No (this file stays as it is, the run goes on), never
      // Cancel, which would end the whole run; a question, with its icon.
      EXPECT_EQ(desktop.question_defaults(), std::vector<Answer>{Answer::No});
      EXPECT_EQ(desktop.question_icons(), std::vector<BoxIcon>{BoxIcon::Question});
    }
    EXPECT_EQ(desktop.errors(), c.errors);
    EXPECT_EQ(tree_.List("c"), std::vector<std::string>{"f.txt"}) << "no temporary file is left";
  }
}

TEST_F(ReplacementTest, ChangedTexts) {
  struct Case {
    const char* name;
    std::vector<StringSpec> strings;
    std::string before;
    std::string after;
    Lines lines;  // the output with the found-line display off
  };
  // Every occurrence of a long line replaced, the line growing or
  // shrinking by one byte each time: offsets are those of the changed text.
  std::string grow_before, grow_after, shrink_before, shrink_after;
  Lines grow_lines = {"C:\\f.txt", "  1: ab", "  -> abX"};
  Lines shrink_lines = {"C:\\f.txt", "  1: abc", "  -> ab"};
  for (int i = 0; i < 300; ++i) {
    grow_before += "ab ";
    grow_after += "abX ";
    grow_lines.push_back(Occ(2, 2 + 4 * i));
    shrink_before += "abc ";
    shrink_after += "ab ";
    shrink_lines.push_back(Occ(1, 3 * i));
  }
  grow_lines.push_back(CountLine(300));
  shrink_lines.push_back(CountLine(300));
  const Case cases[] = {
      {"every occurrence on a long line, growing", {{.text = "ab", .all = true, .replacement = "abX"}},
       "x\n" + grow_before + "\nx", "x\n" + grow_after + "\nx", grow_lines},
      {"every occurrence on a long line, shrinking", {{.text = "abc", .all = true, .replacement = "ab"}},
       shrink_before, shrink_after, shrink_lines},
      {"the first occurrence only", {{.text = "cat", .replacement = "dog"}}, "cat cat", "dog cat",
       {"C:\\f.txt", "  1: cat", "  -> dog", Occ(1, 0)}},
      {"longer: the text grows in front", {{.text = "a", .all = true, .replacement = "ab"}}, "a-a", "ab-ab",
       {"C:\\f.txt", "  1: a", "  -> ab", Occ(1, 0), Occ(1, 3), CountLine(2)}},
      {"case-insensitive string, replacement as typed", {{.text = "cat", .all = true, .replacement = "Dog"}},
       "CAT cat", "Dog Dog", {"C:\\f.txt", "  1: cat", "  -> Dog", Occ(1, 0), Occ(1, 4), CountLine(2)}},
      {"a replacement is never a pattern", {{.text = "x", .replacement = "*#"}}, "axb", "a*#b",
       {"C:\\f.txt", "  1: x", "  -> *#", Occ(1, 1)}},
      {"hex string and hex replacement", {{.text = "4142", .all = true, .hex = true, .replacement = "58"}}, "ABab AB",
       "Xab X", {"C:\\f.txt", "  1: 4142", "  -> 58", Occ(1, 0), Occ(1, 4), CountLine(2)}},
      {"a special string", {{.text = "{2,3}#", .all = true, .special = true, .replacement = "N"}}, "a 123 b 45",
       "a N b N", {"C:\\f.txt", "  1: {2,3}#", "  -> N", Occ(1, 2), Occ(1, 6), CountLine(2)}},
      {"later strings are tried in the changed text", {{.text = "cat", .replacement = "dog"}, {.text = "dog"}},
       "cat", "dog", {"C:\\f.txt", "  1: cat", "  -> dog", Occ(1, 0), "  2: dog", Occ(1, 0)}},
      {"lines are counted in the changed text", {{.text = "a", .all = true, .replacement = "a\n"}}, "a a", "a\n a\n",
       {"C:\\f.txt", "  1: a", "  -> a\n", Occ(1, 0), Occ(2, 3), CountLine(2)}},
      {"a match over a line feed", {{.text = "0D0A", .all = true, .hex = true, .replacement = "0A"}},
       "a\r\nb\r\nc", "a\nb\nc", {"C:\\f.txt", "  1: 0D0A", "  -> 0A", Occ(1, 1), Occ(2, 3), CountLine(2)}},
  };
  session_.state.options.warn_on_replace_strings = 0;
  session_.state.options.display_found_line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDesktop desktop;
    text_testing::ApplyStrings(session_, c.strings);
    tree_.Write("c/f.txt", c.before);
    EXPECT_EQ(Search("f.txt"), c.lines);
    EXPECT_EQ(tree_.Read("c/f.txt"), c.after);
    EXPECT_TRUE(desktop.errors().empty());
  }
}

// Found lines with context around several replacements on one line: each
// display shows the line as changed so far, the lines around it as they
// are, also when a replacement joins the line with the next one.
TEST_F(ReplacementTest, FoundLinesAroundReplacementsOnOneLine) {
  struct Case {
    const char* name;
    StringSpec string;
    std::string before;
    std::string after;
    Lines lines;
  };
  const Case cases[] = {
      {"growing within the line", {.text = "ab", .all = true, .replacement = "abc"}, "top\nab ab\nend\n",
       "top\nabc abc\nend\n",
       {"C:\\f.txt", "  1: ab", "  -> abc", Occ(2, 4), "+   0  0 top", "=>  3  5 ab ab", "<=  3  6 abc ab",
        "+   0  0 end", Occ(2, 8), "+   0  0 top", "=>  7  9 abc ab", "<=  7 10 abc abc", "+   0  0 end",
        CountLine(2)}},
      {"replacing the line feed joins the next line",
       {.text = "620A", .all = true, .hex = true, .replacement = "42"}, "top\nab\ncb\nend\n", "top\naBcBend\n",
       {"C:\\f.txt", "  1: 620A", "  -> 42", Occ(2, 5), "+   0  0 top", "=>  4  6 ab", "<=  4  5 aBcb",
        "+   0  0 cb", Occ(2, 7), "+   0  0 top", "=>  6  8 aBcb", "<=  6  7 aBcBend", "+   0  0 end",
        CountLine(2)}},
  };
  session_.state.options.warn_on_replace_strings = 0;
  session_.state.options.display_found_line = 1;
  session_.state.options.context_lines = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDesktop desktop;
    text_testing::ApplyStrings(session_, {c.string});
    tree_.Write("c/f.txt", c.before);
    EXPECT_EQ(Search("f.txt"), c.lines);
    EXPECT_EQ(tree_.Read("c/f.txt"), c.after);
    EXPECT_TRUE(desktop.errors().empty());
  }
}

// Shortening replacements near the end: no string is compared beyond the
// text's new end. The buffer ends with the text, so a read past it would be
// a read past the allocation (caught by the sanitizer build).
TEST_F(ReplacementTest, ShorteningNearTheEndNeverReadsPastTheText) {
  struct Case {
    const char* name;
    std::vector<StringSpec> strings;
    std::string before;
    std::string after;
    Lines lines;
  };
  const Case cases[] = {
      {"a later plain string no longer fits", {{.text = "ab", .replacement = "x"}, {.text = "bq"}}, "ab", "x",
       {"C:\\f.txt", "  1: ab", "  -> x", Occ(1, 0)}},
      {"a later plain string no longer fits at this position", {{.text = "bc", .replacement = "x"}, {.text = "xdq"}},
       "abcd", "axd", {"C:\\f.txt", "  1: bc", "  -> x", Occ(1, 1)}},
      {"a later special string stops at the end", {{.text = "abc", .replacement = "Z"}, {.text = "Z#", .special = true}},
       "abc", "Z", {"C:\\f.txt", "  1: abc", "  -> Z", Occ(1, 0)}},
      {"the same string at the new end", {{.text = "cc", .all = true, .replacement = "c"}}, "xcccc", "xcc",
       {"C:\\f.txt", "  1: cc", "  -> c", Occ(1, 1), Occ(1, 2), CountLine(2)}},
      {"a later string found behind the shortened text", {{.text = "abc", .replacement = "Z"}, {.text = "c", .all = true}},
       "abcc", "Zc", {"C:\\f.txt", "  1: abc", "  -> Z", Occ(1, 0), CountLine(1), "  2: c", Occ(1, 1), CountLine(1)}},
  };
  session_.state.options.warn_on_replace_strings = 0;
  session_.state.options.display_found_line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDesktop desktop;
    text_testing::ApplyStrings(session_, c.strings);
    tree_.Write("c/f.txt", c.before);
    EXPECT_EQ(Search("f.txt"), c.lines);
    EXPECT_EQ(tree_.Read("c/f.txt"), c.after);
  }
}

// A file of 100 bytes gets a buffer of 2 630 bytes: its text may grow by
// 2 530 bytes at most. Ten replacements of 'a' by 'a' and 253 more bytes
// fill the room exactly; with 254 the tenth finds no room.
TEST_F(ReplacementTest, AHundredByteFileGrowsBy2530BytesAtMost) {
  std::string hundred;
  for (int i = 0; i < 10; ++i) hundred += "abbbbbbbbb";
  ASSERT_EQ(hundred.size(), 100u);
  struct Case {
    std::size_t added;
    bool fits;
  };
  for (const Case c : {Case{253, true}, Case{254, false}}) {
    SCOPED_TRACE(c.added);
    RecordingDesktop desktop;
    desktop.QueueAnswer(Answer::Yes);
    const std::string replacement = "a" + std::string(c.added, 'X');
    text_testing::ApplyStrings(session_, {{.text = "a", .all = true, .replacement = replacement}});
    session_.state.options.display_found_line = 0;
    tree_.Write("c/hundred.txt", hundred);

    const Lines lines = Search("hundred.txt");

    EXPECT_EQ(last_buffer_size_, 2630u);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], ReplacementLine("  -> " + replacement, c.fits));
    EXPECT_EQ(lines.back(), CountLine(10)) << "the occurrence that found no room is still listed";
    if (c.fits) {
      std::string grown;
      for (int i = 0; i < 10; ++i) grown += replacement + "bbbbbbbbb";
      EXPECT_EQ(tree_.Read("c/hundred.txt"), grown);
      EXPECT_EQ(grown.size(), 2630u);
      EXPECT_TRUE(desktop.errors().empty());
    } else {
      EXPECT_EQ(tree_.Read("c/hundred.txt"), hundred);
      EXPECT_EQ(desktop.errors(), std::vector<std::string>{"Lower bound of allocated memory reached. File "
                                                           "C:\\hundred.txt will not be changed.\n"});
      EXPECT_TRUE(desktop.questions().empty()) << "a file that is not written is not asked for";
    }
  }
}

TEST_F(ReplacementTest, AFileWithNothingReplacedIsNeitherAskedForNorWritten) {
  RecordingDesktop desktop;
  // 'q' (with a replacement) is missing; 'b' is found: the condition holds.
  text_testing::ApplyStrings(session_, {{.text = "q", .replacement = "z"}, {.text = "b"}});
  session_.state.options.display_found_line = 0;
  tree_.Write("c/f.txt", "abc");
  EXPECT_EQ(Search("f.txt"), (Lines{"C:\\f.txt", "  2: b", Occ(1, 1)}));
  EXPECT_EQ(tree_.Read("c/f.txt"), "abc");
  EXPECT_TRUE(desktop.questions().empty());
}

}  // namespace
}  // namespace vyx
