// The directory search ("Dirs only") through the Search command: whole
// output lists over fixture drives, the count line per drive, names that
// must keep their own host path, and a missing start path.
#include "dirtools/dir_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dirtools/tests/tool_test_support.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "records/tool_activity.h"
#include "search/search_driver.h"
#include "search/tests/walk_order.h"

namespace vyx {
namespace {

using testing::Lines;
using testing::TempTree;

class DirSearchTest : public ::testing::Test {
 protected:
  DirSearchTest() {
    for (const char* dir : {"c/a/b", "c/.git/objects", "d/x"}) tree_.MakeDir(dir);
    tree_.Symlink("a", "c/link");  // a link to a directory is not one
    tree_.Write("c/a/file.txt", "a file is not a directory");
    drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("d"));
    testing::PrepareSession(session_, view_);
    InstallDirectorySearch(session_, tools_);
  }

  Lines Run(std::string drives, std::string pattern, std::string path = "") {
    desktop_.Clear();
    session_.selection.drives.assign(drives.begin(), drives.end());
    session_.selection.path = path;
    session_.state.pszDosPattern = pattern;
    session_.state.iDirSearch = 1;
    EXPECT_EQ(StartSearch(session_), StartResult::Started);
    WaitForSearch(session_);
    return session_.output.LinesFrom(0);
  }

  static Lines Report(const Lines& drive_lines, const std::string& path, const std::string& pattern) {
    Lines lines = {testing::kTitle, testing::kStart, testing::kEnd};
    lines.insert(lines.end(), drive_lines.begin(), drive_lines.end());
    lines.insert(lines.end(), {"search Subdirectories in Path:", "      " + path, "Matching Dos-Pattern:"});
    if (!pattern.empty()) lines.push_back("      " + pattern);
    lines.push_back("Directories Matching Search Criteria:");
    return lines;
  }

  TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  testing::RecordingView view_;
  SearchSession session_;
  ToolActivity tools_;
};

// Names beginning with "." are directories like any other; a link to a
// directory is not one. Each directory's subdirectories are listed when it
// is, in its listing order, then walked in that order.
TEST_F(DirSearchTest, StarListsEveryDirectoryOfEveryDriveButLinks) {
  Lines expected = Report({"       4 Directories found on Drive  C:", "       1 Directory   found on Drive  D:"},
                          "Root!", "*");
  Lines top = {"C:\\a", "C:\\.git"};
  Lines below = {"C:\\a\\b", "C:\\.git\\objects"};
  Lines hosts = {tree_.Path("c/a"), tree_.Path("c/.git"), tree_.Path("c/a/b"), tree_.Path("c/.git/objects")};
  const Lines order = testing::ListingOrder(tree_.Path("c"));
  if (std::find(order.begin(), order.end(), ".git") < std::find(order.begin(), order.end(), "a")) {
    std::swap(top[0], top[1]);
    std::swap(below[0], below[1]);
    std::swap(hosts[0], hosts[1]);
    std::swap(hosts[2], hosts[3]);
  }
  expected.insert(expected.end(), {top[0], top[1], below[0], below[1], "D:\\x"});
  EXPECT_EQ(Run("CD", "*"), expected);
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(session_.state.ulSearchCnt, 5u);
  EXPECT_EQ(session_.state.ulActionCnt, 5u);
  EXPECT_EQ(view_.labels, Lines{"Dirs:|Found:"});
  EXPECT_EQ(view_.folder, (Lines{top[0] + " -> " + hosts[0], top[1] + " -> " + hosts[1], below[0] + " -> " + hosts[2],
                                 below[1] + " -> " + hosts[3], "D:\\x -> " + tree_.Path("d/x")}));
  EXPECT_EQ(tools_.iNoEdit, 1);
  EXPECT_STREQ(session_.state.pszCmdMakerText.load(), kCmdMakerDirectories);
  EXPECT_EQ(session_.state.iSearchState, 0);
}

TEST_F(DirSearchTest, PatternPathAndCountLines) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* path;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"one match: 'Directory' and two blanks", "b*", "",
       [] {
         Lines l = Report({"       1 Directory   found on Drive  C:"}, "Root!", "B*");
         l.push_back("C:\\a\\b");
         return l;
       }()},
      {"below a path", "*", "A",
       [] {
         Lines l = Report({"       1 Directory   found on Drive  C:"}, "A", "*");
         l.push_back("C:\\a\\b");  // the case the disk has, not the typed one
         return l;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PrepareSession(session_, view_);
    EXPECT_EQ(Run("C", c.pattern, c.path), c.expected);
    EXPECT_TRUE(desktop_.errors().empty());
  }
}

// The Search command refuses an empty pattern; the walk itself lists
// nothing for one and still writes the drive's count line.
TEST_F(DirSearchTest, AnEmptyPatternListsNothingAndStillCounts) {
  session_.selection.drives = {'C'};
  session_.state.pszDosPattern = std::string();
  session_.state.iDirSearch = 1;
  EXPECT_EQ(StartSearch(session_), StartResult::Refused);
  EXPECT_EQ(desktop_.errors(), Lines{"No DOS search pattern has been specified!"});

  session_.state.stop.ClearAll();
  session_.state.iSearchState = 1;
  RunDirectorySearch(session_, tools_);
  EXPECT_EQ(session_.output.LinesFrom(0), Report({"       0 Directories found on Drive  C:"}, "Root!", ""));
}

TEST_F(DirSearchTest, AMissingPathOnTheFirstDriveStopsEveryDrive) {
  tree_.MakeDir("d/only-here");
  EXPECT_EQ(Run("CD", "*", "only-here"), (Lines{testing::kTitle, testing::kStart, testing::kEnd}));
  EXPECT_EQ(desktop_.errors(), Lines{"Unable to change to directory C:\\only-here ! Reason: Path not found."});
}

// A name holding backslashes and ".." is shown as it is, and the line keeps
// the directory's own host path: nothing maps the shown text back.
TEST_F(DirSearchTest, EveryLineKeepsItsDirectorysOwnHostPath) {
  tree_.MakeDir("c/tricky\\..\\a");
  const Lines out = Run("C", "TRICKY*");
  const auto at = std::find(out.begin(), out.end(), "C:\\tricky\\..\\a");
  ASSERT_NE(at, out.end());
  EXPECT_EQ(session_.output.HostPathOf(static_cast<std::size_t>(at - out.begin())), tree_.Path("c/tricky\\..\\a"));
  EXPECT_EQ(view_.folder, Lines{"C:\\tricky\\..\\a -> " + tree_.Path("c/tricky\\..\\a")});
}

// A tree far deeper than a recursing walk could follow is walked whole;
// its deepest directory is found with its full text and host path.
TEST_F(DirSearchTest, ATreeDeeperThanAnyStackIsWalkedWhole) {
  const std::size_t levels = testing::kDeepLevels;
  const testing::DeepChain chain(levels, "d", "leaf");
  drives_.reset();
  drives_.emplace("C=" + chain.base());
  SearchView quiet;  // a mask per level, each as long as the path, is not kept
  session_.SetView(&quiet);
  Lines expected = Report({"       1 Directory   found on Drive  C:"}, "Root!", "LEAF");
  expected.push_back(testing::DeepChain::Below("C:\\deep", levels, "d", "leaf", '\\'));
  const Lines out = Run("C", "leaf");
  EXPECT_EQ(out, expected);
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_EQ(session_.output.HostPathOf(out.size() - 1),
            testing::DeepChain::Below(chain.base() + "/deep", levels, "d", "leaf", '/'));
  EXPECT_TRUE(desktop_.errors().empty());
}

}  // namespace
}  // namespace vyx
