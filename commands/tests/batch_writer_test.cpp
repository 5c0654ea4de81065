// WriteBatchFile: the checks and their messages, the question before
// replacing a file, and the file written from the output list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/batch_writer.h"
#include "platform/desktop_port.h"
#include "platform/recording_desktop.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"
#include "platform/user_dirs.h"
#include "search/search_session.h"
#include "settings/national.h"
#include "settings/profile_file.h"
#include "settings/profile_settings.h"

namespace vyx {
namespace {

using Strings = std::vector<std::string>;

// Gives its tests a scratch tree whose c directory stands for drive C:, a desktop that records
// messages, and batch settings ready to write C:\out\GEN.CMD with the command copy. A test fills
// the output list with Report and File, calls Write, then checks the messages, the settings and
// the tree.
class BatchWriterTest : public ::testing::Test {
 protected:
  BatchWriterTest() {
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    tree_.MakeDir("c/out");
    tree_.MakeDir("c/MY.DIR");
    tree_.Write("c/a.txt", "a");
    drives_.emplace("C=" + tree_.Path("c"));
    s_.szCommand = "copy";
    s_.szDirectory = "C:\\out";
    s_.szFileName = "GEN";
    // The joined path is stored in szFullPath, so a test that changes the directory or the name
    // must call this again before Write.
    BuildFullPath(s_, true);
  }
  void Report(const char* line) { session_.output.InsertReportLine(line); }
  void File(const char* line, const std::string& host) { session_.output.AppendFileLine(line, host); }
  BatchWriteResult Write() { return WriteBatchFile(s_, session_.output, kCmdMakerFiles); }

  testing::TempTree tree_;
  // Declared after tree_, so it is destroyed first and the drive mapping ends while the tree it
  // points into still exists.
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  SearchSession session_;
  BatchSettings s_;
};

// Each row must be refused with rc 1 and exactly its own message. No answer is queued, so the
// question about the missing command ends as a cancel. The list holds one report line and no file,
// which is what the last row, complete in its settings, is refused for.
TEST_F(BatchWriterTest, RefusalsLeaveNoFile) {
  Report("Files Matching Search Criteria:");
  const struct {
    const char* name;
    std::string directory, file_name, command;
    Strings errors, questions;
  } cases[] = {
      {"no name", "", "", "copy", {"Please give a filename (without extension)"}, {}},
      {"dot in the directory", "C:\\MY.DIR", "GEN", "copy", {"Don't give an extension. VYX V7.5c does it for you."}, {}},
      {"no drive", "", "out\\GEN", "copy", {"Please give PATH and filename (without an extension)"}, {}},
      {"no command, cancelled", "C:\\out", "GEN", "",
       {}, {"You didn't enter a command, e.g. \"copy\". This will generate a \"list\" file."}},
      {"only report lines", "C:\\out", "GEN", "copy", {}, {"No Files in Output of last Search"}},
  };
  for (const auto& c : cases) {
    desktop_.Clear();
    s_.szDirectory = c.directory;
    s_.szFileName = c.file_name;
    s_.szCommand = c.command;
    BuildFullPath(s_, true);
    // A stale name as from an earlier write, planted so that the check below shows that a refusal
    // clears it.
    s_.szBatchFile = "C:\\old.CMD";
    EXPECT_EQ(Write().rc, 1) << c.name;
    EXPECT_EQ(desktop_.errors(), c.errors) << c.name;
    EXPECT_EQ(desktop_.questions(), c.questions) << c.name;
    EXPECT_TRUE(s_.szBatchFile.empty()) << c.name;
  }
  EXPECT_EQ(tree_.List("c/out"), Strings{});
}

TEST_F(BatchWriterTest, OneFileAmongReportLines) {
  Report("+++  VYX V7.5c Search Report        +++");
  Report("Files Matching Search Criteria:");
  File("C:\\a.txt", tree_.Path("c/a.txt"));
  session_.output.AppendOutputLine("  Last Write:  01.02.2024  10:00:00 ");
  const BatchWriteResult result = Write();
  EXPECT_EQ(result.rc, 0);
  EXPECT_FALSE(result.existed);
  EXPECT_EQ(s_.szBatchFile, "C:\\out\\GEN.CMD");
  EXPECT_EQ(s_.batch_host, tree_.Path("c/out/GEN.CMD"));
  EXPECT_EQ(desktop_.questions(), Strings{"Batch File C:\\out\\GEN.CMD is written. EDIT or RUN it."});
  const std::string text = tree_.Read("c/out/GEN.CMD");
  // The rest of this line holds the time of writing and differs from run to run, so the text is
  // compared in two parts: up to this point, and from behind the line's CR LF.
  const std::size_t generated = text.find("REM Generated:     Date: ");
  ASSERT_NE(generated, std::string::npos);
  const std::size_t after = text.find("\r\n", generated) + 2;
  // The first line is a guard. A shell takes the colon as a command that does nothing, then runs
  // the echo and exit 2; the # makes a comment of the carriage return, which would otherwise stick
  // to the 2.
  EXPECT_EQ(text.substr(0, generated),
            ":;echo This command file runs only under vyxcmd, the command processor of VYX V7.5c, not in a shell.;"
            "exit 2 #\r\nREM @ECHO OFF\r\nREM VYX V7.5c Generated Batch File\r\n");
  // The title line has no lead of a report line: it is not carried.
  EXPECT_EQ(text.substr(after), "REM No Template specified.\r\n"
                                "REM Files Matching Search Criteria:\r\n"
                                "copy \"C:\\a.txt\" \r\n"
                                "REM   Last Write:  01.02.2024  10:00:00 \r\n"
                                "REM @ECHO ON\r\n");
}

TEST_F(BatchWriterTest, AnExistingFileIsReplacedOnlyAfterYes) {
  File("C:\\a.txt", tree_.Path("c/a.txt"));
  tree_.Write("c/out/GEN.CMD", "old contents");
  desktop_.QueueAnswer(Answer::No);
  BatchWriteResult result = Write();
  EXPECT_EQ(result.rc, 1);
  EXPECT_TRUE(result.existed);
  EXPECT_EQ(desktop_.questions(), Strings{"File already exists. Overrwrite?"});
  EXPECT_EQ(tree_.Read("c/out/GEN.CMD"), "old contents");
  EXPECT_EQ(s_.szBatchFile, "C:\\out\\GEN.CMD");  // kept: it can still be edited

  desktop_.Clear();
  desktop_.QueueAnswer(Answer::Yes);
  s_.iRexx = 1;
  result = Write();
  EXPECT_EQ(result.rc, 0);
  EXPECT_TRUE(tree_.Read("c/out/GEN.CMD").starts_with("/* Rexx VYX V7.5c Generated Batch File"));
  EXPECT_NE(tree_.Read("c/out/GEN.CMD").find("\r\n'copy \"C:\\a.txt\" '\r\n"), std::string::npos);
}

// Without stored defaults the file goes into the home directory, whichever
// way the dialog joins directory and name (with a separator on opening,
// without one for the Defaults button); with no drive holding the home
// directory, into the root of C: as before.
TEST_F(BatchWriterTest, TheDefaultFileGoesIntoTheHomeDirectory) {
  tree_.MakeDir("c/home/me");
  tree_.MakeDir("outside");
  File("C:\\a.txt", tree_.Path("c/a.txt"));
  Profile profile(tree_.Path("VYX.INI"));
  const struct {
    const char* name;
    std::string home;
    bool separator;
    std::string full_path;
  } cases[] = {
      {"on opening", "c/home/me", true, "C:\\home\\me\\VYXGEN"},
      {"Defaults button", "c/home/me", false, "C:\\home\\me\\VYXGEN"},
      {"home on no drive", "outside", false, "C:\\VYXGEN"},
  };
  // A home below c has a DOS path: c/home/me is C:\home\me. The directory named outside lies
  // beside c, so no drive reaches it.
  for (const auto& c : cases) {
    testing::ScopedEnv home("HOME", tree_.Path(c.home));
    const BatchDefaults defaults = LoadBatchDefaults(profile, UserHomeDosPath());
    s_.szDirectory = defaults.directory;
    s_.szFileName = defaults.name;
    // The rows without a separator give a proper path only if the default directory already ends
    // in a backslash; the first row shows that asking for a separator then does not double it.
    BuildFullPath(s_, c.separator);
    EXPECT_EQ(s_.szFullPath, c.full_path) << c.name;
  }
  testing::ScopedEnv home("HOME", tree_.Path("c/home/me"));
  // Only the directory is loaded again; szFileName still holds the default name from the loop's
  // last row.
  s_.szDirectory = LoadBatchDefaults(profile, UserHomeDosPath()).directory;
  BuildFullPath(s_, false);
  EXPECT_EQ(Write().rc, 0);
  EXPECT_EQ(s_.batch_host, tree_.Path("c/home/me/VYXGEN.CMD"));
  EXPECT_NE(tree_.Read("c/home/me/VYXGEN.CMD").find("copy \"C:\\a.txt\" \r\n"), std::string::npos);
}

TEST_F(BatchWriterTest, AFailedWriteIsReported) {
  File("C:\\a.txt", tree_.Path("c/a.txt"));
  s_.szDirectory = "C:\\missing";
  BuildFullPath(s_, true);
  EXPECT_EQ(Write().rc, 1);
  // Must hold before errors()[0] is read. The error number between the two parts checked below is
  // left open.
  ASSERT_EQ(desktop_.errors().size(), 1u);
  EXPECT_TRUE(desktop_.errors()[0].starts_with("DosOpenError ")) << desktop_.errors()[0];
  EXPECT_TRUE(desktop_.errors()[0].ends_with(". Can't open file C:\\missing\\GEN.CMD. Please check."));
  // Unlike after a No to overwriting, there is no file to edit, so no name is kept.
  EXPECT_TRUE(s_.szBatchFile.empty());
}

TEST(BuildFullPath, SeparatorOnlyWhenAsked) {
  BatchSettings s;
  s.szDirectory = "C:\\dir";
  s.szFileName = "GEN";
  BuildFullPath(s, true);
  EXPECT_EQ(s.szFullPath, "C:\\dir\\GEN");
  BuildFullPath(s, false);
  EXPECT_EQ(s.szFullPath, "C:\\dirGEN");
  s.szDirectory = "C:\\";
  BuildFullPath(s, true);
  EXPECT_EQ(s.szFullPath, "C:\\GEN");
}

}  // namespace
}  // namespace vyx
