// The print engine's layout: page headers, page breaks, wrapping, tabs,
// line ends and the control characters, checked as the text of the pages:
// columns and rows from the positions where the engine drew (fake printer:
// 19 characters a line, 10 lines a page).
#include <gtest/gtest.h>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "print/tests/print_test_helpers.h"

namespace vyx::testing {
namespace {

using Page = std::vector<std::string>;
using Pages = std::vector<Page>;

// The three rows at the top of a page for the default title T and document D: title with page
// number, document name and an empty row. The number is padded to four places.
Page Header(int page) {
  char line[32];
  std::snprintf(line, sizeof line, "T  Page: %4d", page);
  return {line, "D", ""};
}

Page Join(Page a, const Page& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Page Lines(int first, int last) {
  Page p;
  for (int i = first; i <= last; ++i) p.push_back("Line " + std::to_string(i));
  return p;
}

// Ten rows less three of header leave seven for text, so 25 lines make pages of 7, 7, 7 and 4.
TEST(PrintLayout, EveryPageStartsWithTheTitleLineWhenLinesEndInCrLf) {
  RecordingDesktop desktop;
  FakeBackend backend;
  ASSERT_EQ(PrintTexts(backend, CrLfLines(NumberedLines(25))), 0);
  const Pages expected{Join(Header(1), Lines(1, 7)), Join(Header(2), Lines(8, 14)), Join(Header(3), Lines(15, 21)),
                       Join(Header(4), Lines(22, 25))};
  EXPECT_EQ(backend.last().pages, expected);
  EXPECT_TRUE(backend.last().ended);
  EXPECT_TRUE(desktop.errors().empty());
  // Characters of one line go to the device together, not one by one.
  EXPECT_LE(backend.last().draws, 25 + 4 * 3);
}

// The document name goes with the title, so all ten rows are left for text: 12 lines make pages of
// 10 and 2.
TEST(PrintLayout, AnEmptyTitleGivesNoHeaderAtAll) {
  FakeBackend backend;
  ASSERT_EQ(PrintTexts(backend, CrLfLines(NumberedLines(12)), {.title = ""}), 0);
  EXPECT_EQ(backend.last().pages, (Pages{Lines(1, 10), Lines(11, 12)}));
}

TEST(PrintLayout, FormFeedStartsAPageWithoutHeaderOrNewPageNumber) {
  FakeBackend backend;
  std::vector<std::string> texts = CrLfLines({"A", "\fB"});
  for (const std::string& t : CrLfLines(NumberedLines(10))) texts.push_back(t);
  ASSERT_EQ(PrintTexts(backend, texts), 0);
  EXPECT_EQ(backend.last().pages,
            (Pages{Join(Header(1), {"A"}), Join({"B"}, Lines(1, 9)), Join(Header(2), Lines(10, 10))}));
}

TEST(PrintLayout, FormFeedAtTheEndMakesNoEmptyPage) {
  FakeBackend backend;
  ASSERT_EQ(PrintTexts(backend, {"A\r\n\f"}), 0);
  EXPECT_EQ(backend.last().pages, (Pages{Join(Header(1), {"A"})}));
}

TEST(PrintLayout, LinesEndingInALoneLineFeedGetTheTitleLineOnEveryPageToo) {
  FakeBackend backend;
  std::vector<std::string> texts;
  for (const std::string& line : NumberedLines(25)) texts.push_back(line + "\n");
  ASSERT_EQ(PrintTexts(backend, texts), 0);
  const Pages expected{Join(Header(1), Lines(1, 7)), Join(Header(2), Lines(8, 14)), Join(Header(3), Lines(15, 21)),
                       Join(Header(4), Lines(22, 25))};
  EXPECT_EQ(backend.last().pages, expected);
}

// Line ends of either system: a line feed starts the next line at the left
// margin, a carriage return goes back to the margin of the same line. Each
// input is printed as a text (the list print's way) and as a file.
struct LineEndCase {
  const char* name;
  std::string text;
  Pages expected;  // left margin 2, tab width 8, no title
};

class PrintLineEnds : public ::testing::TestWithParam<LineEndCase> {};

// The same text goes in both ways and must give the same pages. last() is the document of the job
// just printed, so the second check does not see the first job's pages.
TEST_P(PrintLineEnds, StartEveryLineAtTheLeftMargin) {
  const LineEndCase& c = GetParam();
  const JobSetup setup{.title = "", .document = "D", .left_margin = 2, .tab_width = 8};
  FakeBackend backend;
  ASSERT_EQ(PrintTexts(backend, {c.text}, setup), 0);
  EXPECT_EQ(backend.last().pages, c.expected) << "as a text";

  TempTree tree;
  tree.Write("in.txt", c.text);
  ScopedDriveMap drives("C=" + tree.root());
  ASSERT_EQ(PrintFileJob(backend, "C:\\in.txt", setup), 0);
  EXPECT_EQ(backend.last().pages, c.expected) << "as a file";
}

// In the overprinting case the CR returns to column 2 and XY covers ab, leaving XYcd. In the tab
// case x stands in column 2 and the tab moves from column 3 to 8, so five blanks come before y. In
// Mixed the second of two line feeds gives the empty row.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLineEnds,
    ::testing::Values(
        LineEndCase{"LineFeedAlone", "ab\ncd\nef\n", {{"  ab", "  cd", "  ef"}}},
        LineEndCase{"CarriageReturnLineFeed", "ab\r\ncd\r\n", {{"  ab", "  cd"}}},
        LineEndCase{"CarriageReturnAloneOverprintsTheSameLine", "abcd\rXY\r\nnext", {{"  XYcd", "  next"}}},
        LineEndCase{"LineFeedThenCarriageReturn", "ab\n\rcd\n\r", {{"  ab", "  cd"}}},
        LineEndCase{"Mixed", "a\nb\r\nc\rD\n\ne", {{"  a", "  b", "  D", "", "  e"}}},
        LineEndCase{"TabStopsAfterALineFeed", "abc\nx\ty", {{"  abc", "  x     y"}}},
        LineEndCase{"FormFeedStartsThePageAtTheMargin", "ab\fcd\nef", {{"  ab"}, {"  cd", "  ef"}}},
        LineEndCase{"FormFeedAfterALineFeed", "ab\n\fcd\n", {{"  ab"}, {"  cd"}}}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

// One line of text, the margin and tab width it is printed with, and the rows it takes up. It is
// printed without a title, so expected has no header rows.
struct LineCase {
  const char* name;
  std::string text;
  int32_t margin;
  int32_t tab_width;
  Page expected;
};

class PrintLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PrintLine, IsLaidOutAsExpected) {
  const LineCase& c = GetParam();
  FakeBackend backend;
  ASSERT_EQ(PrintTexts(backend, {c.text + "\r\n"}, {.title = "", .left_margin = c.margin, .tab_width = c.tab_width}), 0);
  EXPECT_EQ(backend.last().pages, Pages{c.expected});
}

// Tabs go to the next stop, from column 1 to 8 but from 8 on to 16. Two backspaces go from column
// 6 to 4, where X replaces a blank. With margin 2 a row holds 19 - 2 = 17 letters, so A to Q fit
// and R starts the next row. The byte FF is not valid UTF-8 and prints as U+00FF.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLine,
    ::testing::Values(
        LineCase{"TabToTheNextMultipleOfEight", "a\tb", 0, 8, {"a       b"}},
        LineCase{"TabFromAMultipleGoesToTheNext", "abcdefgh\tX", 0, 8, {"abcdefgh        X"}},
        LineCase{"TabStopsCountFromThePageEdge", "a\tb", 2, 8, {"  a     b"}},
        LineCase{"TabWidthZeroIgnoresTabs", "a\tb", 0, 0, {"ab"}},
        LineCase{"BackspaceAtTheMarginStays", "\bA", 0, 0, {"A"}},
        LineCase{"BackspaceStopsAtTheLeftMargin", "\b\bA", 3, 0, {"   A"}},
        LineCase{"BackspaceGoesBackOneBlank", "abc   \b\bX", 0, 0, {"abc X "}},
        LineCase{"CarriageReturnGoesBackToTheMargin", "      tail\rhead", 0, 0, {"head  tail"}},
        LineCase{"ALineOfExactlyThePageWidthStaysOneLine", "ABCDEFGHIJKLMNOPQRS", 0, 0, {"ABCDEFGHIJKLMNOPQRS"}},
        LineCase{"OneCharacterMoreWraps", "ABCDEFGHIJKLMNOPQRST", 0, 0, {"ABCDEFGHIJKLMNOPQRS", "T"}},
        LineCase{"WrappedLinesStartAtTheMargin", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2, 0,
                 {"  ABCDEFGHIJKLMNOPQ", "  RSTUVWXYZ"}},
        LineCase{"AVeryLongLineWrapsAgainAndAgain", std::string(40, 'x') + "END", 0, 0,
                 {std::string(19, 'x'), std::string(19, 'x'), "xxEND"}},
        LineCase{"Utf8AndStrayBytesAreOneCharacterEach", "caf\xc3\xa9 \xff!", 0, 0, {"caf\xc3\xa9 \xc3\xbf!"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The header and six lines fill nine rows, so the tenth takes the first 19 of the 25 letters and
// the other six, TUVWXY, move below the next header.
TEST(PrintLayout, ALineWrappingOnTheLastLineContinuesBelowTheNextHeader) {
  FakeBackend backend;
  std::vector<std::string> texts = CrLfLines(NumberedLines(6));
  texts.push_back("ABCDEFGHIJKLMNOPQRSTUVWXY\r\n");
  texts.push_back("after\r\n");
  ASSERT_EQ(PrintTexts(backend, texts), 0);
  EXPECT_EQ(backend.last().pages, (Pages{Join(Header(1), Join(Lines(1, 6), {"ABCDEFGHIJKLMNOPQRS"})),
                                         Join(Header(2), {"TUVWXY", "after"})}));
}

TEST(PrintLayout, ACharacterWiderThanThePageFailsTheJob) {
  RecordingDesktop desktop;
  FakeBackend backend;
  backend.geometry.wide[U'W'] = 250;
  // PrintTexts returns at the first failure and does not close the job, so it is the failing
  // operation itself that aborts the document.
  EXPECT_NE(PrintTexts(backend, {"aW\r\n"}), 0);
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{"Character W does not fit on the page\n"});
  EXPECT_TRUE(backend.last().aborted);
  EXPECT_FALSE(backend.last().ended);
}

// The document is already open when the title turns out too tall, which is why it is aborted and
// can still be looked up with last().
TEST(PrintLayout, ATitleTallerThanThePageFailsTheJob) {
  RecordingDesktop desktop;
  FakeBackend backend;
  backend.geometry.page_height = 40;  // two lines; the header needs three
  EXPECT_NE(PrintTexts(backend, CrLfLines(NumberedLines(3))), 0);
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{"Title doesn't fit in page. "});
  EXPECT_TRUE(backend.last().aborted);
}

}  // namespace
}  // namespace vyx::testing
