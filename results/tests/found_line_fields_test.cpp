/*
 * Checks that the two column numbers of a found-line display can be read back and used.
 * ReadFoundLineFields takes them from fixed places in the line or yields no value; ShownFoundLine
 * splits the same line into a prefix and the text behind the fields. Joined, those two pieces form
 * the string in which the columns count. The last test feeds in lines made by DisplayLine, so
 * writer and reader have to agree.
 */
#include "results/found_line_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "results/line_window.h"

namespace vyx {
namespace {

struct FieldsCase {
  const char* name;
  std::string line;
  std::optional<FoundLineFields> fields;
};

class FoundLineFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(FoundLineFieldsTest, ReadsTheTwoColumns) {
  const FieldsCase& c = GetParam();
  const std::optional<FoundLineFields> got = ReadFoundLineFields(c.line);
  ASSERT_EQ(got.has_value(), c.fields.has_value()) << c.name;
  if (got) {
    EXPECT_EQ(got->start, c.fields->start) << c.name;
    EXPECT_EQ(got->end, c.fields->end) << c.name;
  }
}

// Two characters of prefix and two fields of three make eight, the shortest line accepted here:
// "=>  3  4" has eight, "=>  3  " has seven. The fields need no blank between them, so "=>105111"
// reads as 105 and 111.
INSTANTIATE_TEST_SUITE_P(
    Lines, FoundLineFieldsTest,
    ::testing::Values(FieldsCase{"found", "=>  5  9 abcdefg", FoundLineFields{5, 9}},
                      FieldsCase{"three digits", "=>105111 text", FoundLineFields{105, 111}},
                      FieldsCase{"up to 999", "<=998999 text", FoundLineFields{998, 999}},
                      FieldsCase{"context zeros", "+   0  0 line", FoundLineFields{0, 0}},
                      FieldsCase{"blank fields", "-        x", FoundLineFields{0, 0}},
                      FieldsCase{"no text behind", "=>  3  4", FoundLineFields{3, 4}},
                      FieldsCase{"too short", "=>  3  ", std::nullopt},
                      FieldsCase{"letters in a field", "=> ab  4 text", std::nullopt},
                      FieldsCase{"blank inside digits", "=>1 2  4 text", std::nullopt},
                      FieldsCase{"file line", "C:\\a.txt", std::nullopt},
                      FieldsCase{"report line", "Line:    1  at Offset", std::nullopt}),
    [](const ::testing::TestParamInfo<FieldsCase>& info) {
      // GoogleTest allows no blanks in the names of parameterized tests, so they become
      // underscores.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// The shown line is the prefix and the text behind the fields; the columns
// the writer put in count in it, the prefix included.
TEST(FoundLineFields, ShownLineHoldsTheFoundTextAtTheColumns) {
  const std::string line = "=>  5  9 abcdefgh";
  const ShownPieces shown = ShownFoundLine(line);
  const std::string whole = std::string(shown.prefix) + std::string(shown.rest);
  EXPECT_EQ(whole, "=> abcdefgh");
  const FoundLineFields f = *ReadFoundLineFields(line);
  EXPECT_EQ(whole.substr(f.start, f.end - f.start), "cdef");  // offsets 5 to 8
}

// What the found-line display writes reads back to the found text: short
// lines, and a long line cut with "Truncated! " before it.
TEST(FoundLineFields, DisplayLinesReadBackToTheFoundText) {
  const std::string short_text = "say hello world\r\n";
  const std::string long_text = std::string(400, 'x') + "needle" + std::string(100, 'y') + "\r\n";
  struct Case {
    std::string text;
    uint64_t position;
    uint64_t length;
    std::string found;
  } cases[] = {{short_text, 4, 5, "hello"}, {long_text, 400, 6, "needle"}};
  for (const Case& c : cases) {
    const LineSpan line{0, c.text.size() - 1};
    // The long line is cut ten bytes before the needle, so its start column is 10 + 3 + 11 = 24,
    // with eleven for "Truncated! ". Columns 24 and 30 must then pick the needle out of the joined
    // pieces.
    const std::string display = DisplayLine(kFoundPrefix, c.text, line, FoundText{c.position, c.length});
    const std::optional<FoundLineFields> f = ReadFoundLineFields(display);
    ASSERT_TRUE(f) << display;
    const ShownPieces shown = ShownFoundLine(display);
    const std::string whole = std::string(shown.prefix) + std::string(shown.rest);
    ASSERT_LE(f->end, whole.size()) << display;
    EXPECT_EQ(whole.substr(f->start, f->end - f->start), c.found) << display;
  }
}

}  // namespace
}  // namespace vyx
