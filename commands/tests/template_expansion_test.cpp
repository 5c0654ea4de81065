// ExpandTemplate: placeholders at their first occurrence only, literal text
// upper-cased, inserted parts in their own case, the final backslash.
#include <gtest/gtest.h>

#include <string>

#include "commands/template_expansion.h"
#include "records/search_state.h"

namespace vyx {
namespace {

// A table drives the checks of ExpandTemplate: each row gives an entry, a template and an entry
// kind, and the loop compares the result with the expected text. The other two tests cover a path
// of more than 300 characters and ReplaceFirst, which edits its string in place and returns
// whether it found the mark.
TEST(ExpandTemplate, Cases) {
  const struct {
    const char* entry;
    const char* templ;
    const char* kind;
    // The final backslash is already gone here: for C:\OS2\APPS\E.EXE, %D%%P1%%P2% gives
    // C:\OS2\APPS, and for C:\X.TXT, %P% alone gives an empty text.
    const char* expected;
  } cases[] = {
      {"C:\\OS2\\APPS\\E.EXE", "d:\\save%P%%s%", kCmdMakerFiles, "D:\\SAVE\\OS2\\APPS\\E.EXE"},
      {"C:\\OS2\\APPS\\E.EXE", "%D%%P1%%P2%", kCmdMakerFiles, "C:\\OS2\\APPS"},
      {"C:\\OS2\\APPS\\E.EXE", "x:\\%F%-%F%%E%", kCmdMakerFiles, "X:\\E-%F%.EXE"},
      {"C:\\OS2\\APPS\\E.EXE", "%d%%p3%%f%", kCmdMakerFiles, "C:E"},
      {"C:\\a\\Mixed Case.Txt", "d:\\bak\\%S%", kCmdMakerFiles, "D:\\BAK\\Mixed Case.Txt"},
      {"C:\\X.TXT", "%P%", kCmdMakerFiles, ""},
      {"C:\\X.TXT", "[%P1%][%P2%]%P10%", kCmdMakerFiles, "[][]"},
      {"C:\\OS2\\APPS", "%D%%P%\\%F%%E%%S%", kCmdMakerDirectories, "C:\\OS2\\APPS"},
      {"C:\\OS2\\APPS", "%P2%", kCmdMakerDirectories, "APPS"},
      {"C:\\1\\2\\3\\4\\5\\6\\7\\8\\9\\10\\11\\f.c", "%P10%|%P1%", kCmdMakerFiles, "10\\|\\1"},
      // A part of the entry is never searched for placeholders.
      {"C:\\%F%\\%E%.X", "%P%%F%", kCmdMakerFiles, "\\%F%\\%E%"},
      {"C:\\dir\\.profile", "%F%|%E%", kCmdMakerFiles, "|.profile"},
      {"C:\\dir\\noext", "%F%|%E%", kCmdMakerFiles, "noext|"},
      {"C:\\OS2\\APPS\\E.EXE", "", kCmdMakerFiles, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandTemplate(c.templ, c.entry, c.kind), c.expected) << c.entry << " with " << c.templ;
  }
}

TEST(ExpandTemplate, LongResultsAreNotCut) {
  // Entry and expected result are both 309 characters long: 3 up to the first backslash, 300
  // letters and 6 for \f.txt.
  const std::string deep = "C:\\" + std::string(300, 'd') + "\\f.txt";
  EXPECT_EQ(ExpandTemplate("E:%P%%S%", deep, kCmdMakerFiles), "E:\\" + std::string(300, 'd') + "\\f.txt");
}

TEST(ReplaceFirst, OnlyTheFirstOccurrence) {
  std::string text = "a%X%b%X%";
  EXPECT_TRUE(ReplaceFirst(text, "%X%", "[v]"));
  EXPECT_EQ(text, "a[v]b%X%");
  EXPECT_FALSE(ReplaceFirst(text, "%Y%", "z"));
}

}  // namespace
}  // namespace vyx
