// The checks made before a drive or directory is searched: existence,
// entering drives and directories, the reason texts and the canonical form
// of directory names.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/directory_checks.h"
#include "maintenance/tests/path_test_tree.h"
#include "platform/current_dir.h"
#include "platform/recording_desktop.h"
#include "results/search_run.h"

namespace vyx {
namespace {

using testing_support::PathTestTree;
using Lines = std::vector<std::string>;

// gtest builds a new fixture object for each test, so every test starts from its own tree and one
// of them may delete the root of C: without harm to the others.
class PathChecksTest : public ::testing::Test {
 protected:
  // The body runs after tree_ and desktop_ are built, so the drives are already mapped when the
  // entries are made.
  PathChecksTest() {
    // Creates the parents too, so C:\os2 exists without a call of its own. The lower-case names
    // let the tests ask in upper case and see the case found on disk.
    tree_.MakeDir("c/os2/help");
    tree_.MakeDir("c/sub");
    tree_.MakeDir("d/sub");
    tree_.WriteFile("c/file.txt", "x");
    // Written before the chmod below, which takes the write permission away.
    tree_.WriteFile("c/readonly.txt", "x");
    ::chmod(tree_.Host("c/readonly.txt").c_str(), 0444);
    ::mkfifo(tree_.Host("c/pipe").c_str(), 0644);
    // The target c/nowhere is never created, so the link itself exists while nothing stands behind
    // it.
    std::filesystem::create_symlink(tree_.Host("c/nowhere"), tree_.Host("c/dangling"));
    ::setenv("VYXT_SUB", "sub", 1);
    ::setenv("VYXT_HOST", tree_.Host("c/os2").c_str(), 1);
    ::unsetenv("VYXT_UNKNOWN");
  }
  // VYXT_HOST holds a path inside this tree, which is removed when tree_ is destroyed after this
  // body, so the value must not outlive the test.
  ~PathChecksTest() override {
    ::unsetenv("VYXT_SUB");
    ::unsetenv("VYXT_HOST");
  }

  // Declared before desktop_, hence built first and destroyed last: the drive map holds for the
  // whole life of the other member.
  PathTestTree tree_;
  RecordingDesktop desktop_;
};

// The rows go from plain names to references. Compare C:OS2, which gains the missing backslash and
// becomes C:\OS2, with C:A\, which only loses its last character. A reference to an unset variable
// stays as typed, while an unclosed one cuts off the rest of the name.
TEST_F(PathChecksTest, NormalizePathGivesCanonicalFormAndExpandsReferences) {
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"C:", "C:\\"},
      {"C:\\", "C:\\"},
      {"C:\\OS2\\", "C:\\OS2"},
      {"C:\\OS2", "C:\\OS2"},
      {"C:OS2", "C:\\OS2"},
      {"C:A\\", "C:A"},  // four characters: only the backslash goes
      {"\\OS2\\", "\\OS2"},
      {"\\", "\\"},
      {"OS2\\HELP", "OS2\\HELP"},
      {"C:\\%VYXT_SUB%\\X", "C:\\sub\\X"},
      {"%VYXT_HOST%\\BIN", "C:\\os2\\BIN"},  // a host path value comes in DOS form
      {"C:\\%VYXT_SUB%%VYXT_SUB%", "C:\\subsub"},
      {"C:\\%VYXT_UNKNOWN%\\X", "C:\\%VYXT_UNKNOWN%\\X"},
      {"C:\\%VYXT_UNKNOWN%%VYXT_SUB%", "C:\\%VYXT_UNKNOWN%sub"},
      {"C:\\A\\%VYXT_SUB", "C:\\A"},      // unclosed: cut with the backslash before it
      {"C:\\A%VYXT_SUB", "C:\\A"},        // unclosed, no backslash before it
      {"C:\\A\\%VYXT\\SUB%", "C:\\A"},    // a backslash before the closing %
      {"C:\\A\\%VYXT_SUB%\\", "C:\\A\\sub"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.name), c.expected) << c.name;
}

TEST(ChangeDirMessage, ReasonByCodeAndKindByName) {
  const struct {
    APIRET code;
    const char* name;
    const char* expected;
  } cases[] = {
      {0, "C:\\X", ""},
      {2, "C:\\X", "Unable to change to directory C:\\X ! Reason: File not found."},
      {3, "C:\\X", "Unable to change to directory C:\\X ! Reason: Path not found."},
      {5, "C:\\X", "Unable to change to directory C:\\X ! Reason: Access is denied."},
      {8, "C:\\X", "Unable to change to directory C:\\X ! Reason: Not enough memory."},
      {26, "C:", "Unable to change to drive C: ! Reason: This is not a DOS disk."},
      {108, "C:\\", "Unable to change to drive C:\\ ! Reason: The drive is locked."},
      {206, "C:\\X", "Unable to change to directory C:\\X ! Reason: Filename is to long."},
      {15, "A:", "Unable to change to drive A: ! Reason: Drive is not ready."},
      {15, "b:\\", "Unable to change to drive b:\\ ! Reason: Drive is not ready."},
      {21, "A:\\DIR", "Unable to change to directory A:\\DIR ! Reason: Drive is not ready."},
      {15, "E:", "Unable to change to drive E: ! Reason: This is not a directory."},
      {32, "C:\\X", "Unable to change to directory C:\\X ! Reason: This is not a directory."},
      {3, "XY", "Unable to change to drive XY ! Reason: Path not found."},
      {3, "XYZ", "Unable to change to directory XYZ ! Reason: Path not found."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeDirMessage(c.code, c.name), c.expected) << c.code << " " << c.name;
  }
}

// Puts two checks side by side on the same names, because they differ in two places: the dangling
// link exists only as an entry, and a name with a reference exists only as an element.
TEST_F(PathChecksTest, PathExistsAndPathElementExists) {
  const struct {
    const char* name;
    bool entry_exists;    // PathExists
    int element_exists;   // PathElementExists
  } cases[] = {
      {"C:\\os2", true, 1},
      {"C:\\OS2\\HELP", true, 1},  // any case
      {"C:\\OS2\\", true, 1},
      {"C:\\file.txt", true, 1},
      {"C:\\readonly.txt", true, 1},  // present although it cannot be written
      {"C:\\pipe", true, 1},          // present, and checking it must not block
      {"C:\\dangling", true, 0},      // a link to nothing names no directory or file
      {"C:\\GONE", false, 0},
      {"E:\\OS2", false, 0},          // unmapped drive
      {"C:\\%VYXT_SUB%", false, 1},   // the element is expanded, the entry name is not
  };
  for (const auto& c : cases) {
    // Only success or failure is compared here; the exact code for an unmapped drive is checked
    // after the loop.
    EXPECT_EQ(PathExists(c.name) == NO_ERROR, c.entry_exists) << c.name;
    EXPECT_EQ(PathElementExists(c.name), c.element_exists) << c.name;
  }
  EXPECT_EQ(PathExists("E:\\OS2"), ERROR_INVALID_DRIVE);
  EXPECT_EQ(PathElementExists(".\\anything"), 1) << "the current directory counts as present";
  // Both checks answer by their return value alone: even the absent names put no message on the
  // desktop.
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(PathChecksTest, EnterDriveMakesTheDriveRootCurrent) {
  // Starts below the root, so that entering D: has to move from D:\sub to D:\.
  ASSERT_EQ(SetCurrentDirectory("D:\\sub"), NO_ERROR);
  std::filesystem::remove_all(tree_.Host("c"));  // C: stays mapped, its root is gone
  const struct {
    const char* drive;
    // 0 means the drive was entered and 1 that it was not, the reverse of CheckSearchDirectory
    // below.
    int result;
    std::optional<std::string> message;
  } cases[] = {
      {"D:", 0, std::nullopt},
      {"d:\\", 0, std::nullopt},
      {"C:", 1, "Unable to change to drive C: ! Reason: Path not found."},
      {"E:", 1, "Unable to change to drive E: ! Reason: This is not a directory."},
      {"A:", 1, "Unable to change to drive A: ! Reason: Drive is not ready."},
  };
  for (const auto& c : cases) {
    // Without this, the message of an earlier row would be counted for the next one.
    desktop_.Clear();
    EXPECT_EQ(EnterDrive(c.drive), c.result) << c.drive;
    EXPECT_EQ(desktop_.errors(), c.message ? Lines{*c.message} : Lines{}) << c.drive;
    if (c.result == 0) {
      EXPECT_EQ(CurrentDrive(), 'D') << c.drive;
      EXPECT_EQ(CurrentDirectory('D'), "D:\\") << c.drive;
    }
  }
}

TEST_F(PathChecksTest, CheckSearchDirectoryEntersOrExplains) {
  const std::string kCurrentDirMessage =
      "Current dir was specified in PATH  (.;) . Check it yourself since VYX V7.5c moves position in "
      "directory trees during search operations!";
  const struct {
    const char* name;
    // Goes into state.iEnv; the two rows with a current-directory item run with 1.
    int16_t env_mode;
    const char* directory;
    // 1 means the directory was entered and can be searched, 0 that it is to be passed over.
    int result;
    std::optional<std::string> message;
    std::optional<std::string> current_c;  // C:'s current directory afterwards
    bool report_line;
  } cases[] = {
      {"current dir in environment mode", 1, ".", 0, kCurrentDirMessage, "C:\\", true},
      {"current dir with subdirectory", 1, ".\\SUB", 0, kCurrentDirMessage, "C:\\", true},
      {"existing directory, trailing backslash", 1, "C:\\OS2\\HELP\\", 1, std::nullopt, "C:\\os2\\help", false},
      {"drive directly followed by name", 0, "C:os2", 1, std::nullopt, "C:\\os2", false},
      {"reference expanded", 1, "C:\\%VYXT_SUB%", 1, std::nullopt, "C:\\sub", false},
      {"missing directory", 1, "C:\\GONE\\", 0,
       "Unable to change to directory C:\\GONE ! Reason: Path not found.", "C:\\", false},
      {"file, not directory", 0, "C:\\file.txt", 0,
       "Unable to change to directory C:\\file.txt ! Reason: Path not found.", "C:\\", false},
      {"unmapped drive", 0, "E:\\X", 0,
       "Unable to change to directory E:\\X ! Reason: This is not a directory.", "C:\\", false},
  };
  for (const auto& c : cases) {
    SearchRun session;
    session.state.iEnv = c.env_mode;
    session.state.pszEnvironment = "PATH";
    // Undoes the move of the row before; otherwise a refused directory would seem to have changed
    // the position.
    ASSERT_EQ(SetCurrentDirectory("C:\\"), NO_ERROR);
    desktop_.Clear();
    EXPECT_EQ(CheckSearchDirectory(session, c.directory), c.result) << c.name;
    EXPECT_EQ(desktop_.errors(), c.message ? Lines{*c.message} : Lines{}) << c.name;
    EXPECT_EQ(CurrentDirectory('C'), c.current_c) << c.name;
    // Only the two current-directory rows leave a line in the results as well as a message; the
    // other refusals give the message alone.
    const Lines report = c.report_line ? Lines{"  --->   Current directory not searched (path .;)"} : Lines{};
    EXPECT_EQ(session.output.LinesFrom(0), report) << c.name;
    // The list index has to advance with the lines, so it is 1 after a current-directory row and 0
    // after the others.
    EXPECT_EQ(session.output.iListBoxIndex(), report.size()) << c.name << ": inserted as a report line";
  }
}

}  // namespace
}  // namespace vyx
