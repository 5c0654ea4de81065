// The duplicate finder's path check against CONFIG.SYS statements, alone
// and in a listing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/comparison_list.h"
#include "compare/duplicate_listing.h"
#include "compare/in_search_path.h"
#include "maintenance/config_sys.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "search/search_session.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// Runs the path check against a real CONFIG.SYS in a temporary tree that stands in for drive C.
class InSearchPathTest : public ::testing::Test {
 protected:
  InSearchPathTest() {
    // Each line serves a case below: a remark to skip, an earlier PATH that the later one
    // replaces, items with and without a closing backslash, an item in lower case, one with an
    // inner blank, one followed by blanks, and the root itself.
    tree_.Write("CONFIG.SYS",
                "REM SET PATH=C:\\REMARK\r\n"
                "SET PATH=C:\\OLD\r\n"
                "LIBPATH=.;C:\\OS2\\DLL;C:\\TOOLS\\\r\n"
                "SET PATH=C:\\OS2;c:\\bin\\;C:\\PROGRAM FILES;C:\\TRAIL   \r\n"
                "SET HELP=C:\\HELP;C:\\\r\n");
    drives_.emplace("C=" + tree_.root());
    // The setting holds the host path of the file, while the items inside it and the files checked
    // are DOS names.
    session_.config_sys_setting = tree_.Path("CONFIG.SYS");
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  SearchSession session_;
};

// The directory part of the file must equal a whole item. C:\OS2\DLL\SUB\x therefore fails against
// C:\OS2\DLL, although the item is a prefix of it.
TEST_F(InSearchPathTest, AFilesDirectoryMustBeAnItemOfAChosenStatement) {
  struct Case {
    const char* name;
    Lines statements;
    const char* file;
    int expected;
  };
  const Case cases[] = {
      {"directory listed in LIBPATH", {"LIBPATH"}, "C:\\OS2\\DLL\\X.DLL", 1},
      {"case ignored", {"LIBPATH"}, "c:\\os2\\dll\\x.dll", 1},
      {"an item with a trailing backslash", {"LIBPATH"}, "C:\\TOOLS\\t.exe", 1},
      {"a subdirectory of an item is not in the path", {"LIBPATH"}, "C:\\OS2\\DLL\\SUB\\x", 0},
      {"not in LIBPATH", {"LIBPATH"}, "C:\\OS2\\x", 0},
      {"the second statement has it", {"LIBPATH", "PATH"}, "C:\\OS2\\x", 1},
      {"only the last PATH statement counts", {"PATH"}, "C:\\OLD\\x", 0},
      {"a REM line counts for nothing", {"PATH"}, "C:\\REMARK\\x", 0},
      {"an item with an inner blank is never matched", {"PATH"}, "C:\\PROGRAM FILES\\x", 0},
      {"trailing blanks are not part of the item", {"PATH"}, "C:\\TRAIL\\x", 1},
      {"a file in the root against the item C:\\", {"HELP"}, "C:\\ROOTFILE", 1},
      {"no statements chosen", {}, "C:\\OS2\\x", 0},
  };
  for (const Case& c : cases) {
    // The statements are fixed when the lists are built, so each case needs its own object.
    const SearchPathLists lists(session_, ConfigSysName(session_.config_sys_setting), c.statements);
    EXPECT_EQ(lists.InSearchPath(c.file), c.expected) << c.name;
  }
  // Every statement chosen above exists in the file, so nothing may be reported.
  EXPECT_TRUE(desktop_.errors().empty());
}

// Four files are checked against the lists, yet the missing NOSUCH may give only one message, and
// PATH must still be used.
TEST_F(InSearchPathTest, AMissingStatementIsReportedOnceForAWholeListing) {
  session_.duplicates.on = 1;
  session_.duplicates.path_check = 1;
  session_.duplicates.path_names = {"NOSUCH", "PATH"};
  ComparisonList list;
  // The names form two duplicate groups when case is ignored, a.cmd and b. In each group one
  // directory is a PATH item and the other is not; C:\BIN matches the item c:\bin\.
  for (const char* name : {"C:\\OS2\\a.cmd", "C:\\ELSE\\A.CMD", "C:\\BIN\\b", "C:\\X\\B"}) {
    ComparisonEntry e;
    e.full_name = name;
    list.Insert(e);
  }
  ListDuplicates(session_, list);
  EXPECT_EQ(desktop_.errors(), (Lines{"No NOSUCH is specified in your CONFIG.SYS!"}));
  const Lines out = session_.output.LinesFrom(0);
  // Each group takes six lines, two leading ones and then a verdict and a name for both files. The
  // verdicts therefore start at 2 and at 8.
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(Lines(out.begin() + 2, out.begin() + 6),
            (Lines{"?? File   IS included in a search path.", "C:\\OS2\\a.cmd", "!! File  NOT included in a search path.",
                   "C:\\ELSE\\A.CMD"}));
  EXPECT_EQ(Lines(out.begin() + 8, out.end()),
            (Lines{"?? File   IS included in a search path.", "C:\\BIN\\b", "!! File  NOT included in a search path.",
                   "C:\\X\\B"}));
  EXPECT_EQ(session_.state.ulInPathFilesCnt.load(), 2u);
  EXPECT_EQ(session_.state.ulNotInPathFilesCnt.load(), 2u);
}

}  // namespace
}  // namespace vyx
