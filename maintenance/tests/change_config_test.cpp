// The CONFIG.SYS rewrite: how the text is split into lines and which line a
// checked statement's new value replaces.
#include "maintenance/change_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/config_sys_source.h"
#include "platform/recording_desktop.h"
#include "records/request_records.h"
#include "records/search_context.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// Joining the lines must give back the data, less a final mark, so a rewritten file keeps its
// mixed line ends. CR directly followed by LF is one end, while LF followed by CR is two, the
// second making a line of its own.
TEST(ChangeConfig, SplitKeepsEveryLineWithItsEndAndDropsOnlyAFinalEndOfFileMark) {
  const struct {
    const char* name;
    std::string data;
    Lines lines;
  } cases[] = {
      {"CR LF lines", "A=1\r\nB=2\r\n", {"A=1\r\n", "B=2\r\n"}},
      {"end-of-file mark after the last line", "A=1\r\nB=2\r\n\x1a", {"A=1\r\n", "B=2\r\n"}},
      {"LF lines, last without end", "A=1\nB=2", {"A=1\n", "B=2"}},
      {"CR lines", "A=1\rB=2\r", {"A=1\r", "B=2\r"}},
      {"every line end in one file", "A\r\nB\rC\nD", {"A\r\n", "B\r", "C\n", "D"}},
      {"CR then LF is one end, LF then CR two", "A\r\n\rB\n\r", {"A\r\n", "\r", "B\n", "\r"}},
      {"end-of-file mark after a CR line", "A=1\r\x1a", {"A=1\r"}},
      {"single byte that is no mark stays", "A=1\r\nX", {"A=1\r\n", "X"}},
      {"mark inside the text stays", "A=\x1a\r\nB\r\n", {"A=\x1a\r\n", "B\r\n"}},
      {"short file", "\r\n", {"\r\n"}},
      {"only the mark", "\x1a", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitConfigLines(c.data), c.lines) << c.name;
}

// Occurrences are counted over the lines that really set HELP: indexes 3, 4, 5, 7, 8 and 9 are
// occurrences 1 to 6. The REM lines, HELPNDX and the bare SET are not counted, though the first
// three hold the same value as occurrence 1 and would be hit by a plain text search.
TEST(ChangeConfig, ReplacePutsTheNewValueIntoTheLineOfThatOccurrence) {
  const Lines config = {
      "REM SET HELP=C:\\GONE;C:\\A\r\n",
      "rem HELP=C:\\GONE;C:\\A\r\n",
      "SET HELPNDX=C:\\GONE;C:\\A\r\n",
      "  set  HELP=C:\\GONE;C:\\A\r\n",
      "SETHELP=C:\\B;C:\\GONE\n",
      "SET HELP=C:\\GONE\r\n",
      "SET\r\n",
      "HELP=C:\\LONG;C:\\GONE;AND MORE\r\n",
      "SET HELP=C:\\CR;C:\\GONE\r",
      "HELP=C:\\LAST;C:\\GONE",
  };
  RecordingDesktop desktop;
  const struct {
    const char* name;
    int16_t occurrence;
    std::string old_value;
    // Given with CR LF at its end, as the cases show, but the line's own end wins: "C:\\B;\r\n"
    // put into the LF line at index 4 yields "SETHELP=C:\\B;\n".
    std::string new_value;
    std::size_t changed_line;  // index in config; npos: no line changed
    std::string line;
    Lines messages;
    // 1 when a line was replaced, 0 when none was; each 0 comes with a message.
    int result;
  } cases[] = {
      {"first occurrence: small letters and two blanks kept", 1, "C:\\GONE;C:\\A", "C:\\A\r\n", 3,
       "  set  HELP=C:\\A\r\n", {}, 1},
      {"second occurrence: SET without blank, LF line end kept", 2, "C:\\B;C:\\GONE", "C:\\B;\r\n", 4,
       "SETHELP=C:\\B;\n", {}, 1},
      {"third occurrence", 3, "C:\\GONE", "\r\n", 5, "SET HELP=\r\n", {}, 1},
      {"CR line end kept", 5, "C:\\CR;C:\\GONE", "C:\\CR;\r\n", 8, "SET HELP=C:\\CR;\r", {}, 1},
      {"last line without an end gets none", 6, "C:\\LAST;C:\\GONE", "C:\\LAST;\r\n", 9, "HELP=C:\\LAST;", {}, 1},
      {"value differs: nothing replaced, and said so", 1, "C:\\OTHER", "C:\\A\r\n", std::string::npos, "",
       {"HELP was not changed in the new file: no line holds the value checked."}, 0},
      {"value cut when read: line left whole", 4, "C:\\LONG;C:\\GONE", "C:\\LONG;\r\n", std::string::npos, "",
       {"HELP was not changed in the new file: its line holds more than the value checked."}, 0},
      {"no such occurrence", 7, "C:\\GONE", "\r\n", std::string::npos, "",
       {"HELP was not changed in the new file: no line holds the value checked."}, 0},
  };
  for (const auto& c : cases) {
    // The desktop is shared by the cases, so messages of the one before must go.
    desktop.Clear();
    // The context holds only a pointer to this request, which therefore has to live until
    // ChangeConfig returns.
    ConfigSysRequest request;
    SearchContext context;
    context.request = &request;
    context.config_phase = 1;
    context.statement = "HELP";
    context.occurrence = c.occurrence;
    context.old_value = c.old_value;
    context.new_value = c.new_value;
    ConfigLines lines = config;
    EXPECT_EQ(ChangeConfig(context, lines), c.result) << c.name;
    // The whole list is compared, so a change to a line other than the intended one fails the case
    // too.
    Lines expected = config;
    if (c.changed_line != std::string::npos) expected[c.changed_line] = c.line;
    EXPECT_EQ(lines, expected) << c.name;
    EXPECT_EQ(desktop.errors(), c.messages) << c.name;
  }
}

TEST(ChangeConfig, OverwriteIsNeverOfTheEnvironment) {
  ConfigSysRequest request;
  request.szConfigSys = "C:\\CONFIG.SYS";
  EXPECT_FALSE(OverwritesConfigSys(request));
  request.iOverwrite = 1;
  EXPECT_TRUE(OverwritesConfigSys(request));
  // The overwrite flag is still set here, so the name alone must turn the answer to false.
  request.szConfigSys = std::string(kEnvironmentConfigSys);
  EXPECT_FALSE(OverwritesConfigSys(request));
}

}  // namespace
}  // namespace vyx
