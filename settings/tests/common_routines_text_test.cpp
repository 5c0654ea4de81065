/*
 * Checks the path and text helpers against tables of exact results. Both path tests rest on one
 * rule: the last backslash decides, and a colon counts only when there is no backslash.
 * CutToDirectory, QuoteText and TrimBlanks change the string they are given, so each row is copied
 * into a std::string first; FileNamePart returns a view into its argument.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/path_routines.h"
#include "platform/text_routines.h"

namespace vyx {
namespace {

TEST(CutToDirectory, CutsAtLastBackslashElseColon) {
  struct Case {
    const char* path;
    const char* want;
    bool want_cut;
  };
  const Case cases[] = {
      {R"(C:\DIR\FILE.TXT)", R"(C:\DIR)", true},
      {"C:FILE.TXT", "C", true},
      {"FILE.TXT", "FILE.TXT", false},
      {"", "", false},
      {R"(C:\)", "C:", true},
      {R"(C:\DIR\)", R"(C:\DIR)", true},
      {R"(C:\DIR\A:B)", R"(C:\DIR)", true},  // a backslash wins over a later colon
      {R"(\\SERVER\SHARE\A.TXT)", R"(\\SERVER\SHARE)", true},
      {"C:\\D\xC3\xA9J\\\xE4.TXT", "C:\\D\xC3\xA9J", true},  // bytes above 127 are plain bytes
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    // The separator goes too, so C:FILE.TXT leaves the bare letter C; false means that nothing was
    // cut.
    EXPECT_EQ(CutToDirectory(path), c.want_cut) << c.path;
    EXPECT_EQ(path, c.want) << c.path;
  }
}

TEST(FileNamePart, AfterLastBackslashElseColonAndPointsIntoThePath) {
  struct Case {
    const char* path;
    size_t want_offset;  // where the name starts in the path
  };
  const Case cases[] = {
      {R"(C:\DIR\FILE.TXT)", 7},
      {R"(C:\)", 3},  // the empty string after the backslash
      {"C:FILE.TXT", 2},
      {"FILE.TXT", 0},
      {"", 0},
      {R"(C:\DIR\A:B)", 7},
      {R"(\\SERVER\SHARE)", 9},
  };
  for (const Case& c : cases) {
    const std::string_view path = c.path;
    const std::string_view name = FileNamePart(path);
    EXPECT_EQ(name.data(), path.data() + c.want_offset) << c.path;
    EXPECT_EQ(name, path.substr(c.want_offset)) << c.path;
  }
}

TEST(QuoteText, WrapsTextInTheCharacter) {
  struct Case {
    const char* text;
    char quote;
    const char* want;
  };
  const Case cases[] = {
      {"C:\\MY DIR\\A.TXT", '"', "\"C:\\MY DIR\\A.TXT\""},
      {"", '"', "\"\""},
      {"it's", '\'', "'it's'"},
      {"\"x\"", '"', "\"\"x\"\""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // Quotes inside the text are neither doubled nor escaped, so a text already in quotes gets a
    // second pair.
    QuoteText(text, c.quote);
    EXPECT_EQ(text, c.want) << c.text;
  }
}

TEST(TrimBlanks, RemovesLeadingAndTrailingBlanksOnly) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"abc", "abc"},
      {"   ", ""},
      {"", ""},
      {" x", "x"},
      {"x ", "x"},
      {"\ta\t", "\ta\t"},  // tabs are not blanks
      {"  \xE4  ", "\xE4"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    TrimBlanks(text);
    EXPECT_EQ(text, c.want) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace vyx
