// Command files run by the stand-in: REM-style files line by line with
// their arguments, REXX programs (first line "/*") under Regina with every
// command coming back to the stand-in instead of a shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/temp_tree.h"
#include "vyxcmd/rexx_host.h"
#include "vyxcmd/tests/run_vyxcmd.h"

namespace vyx {
namespace {

using testing::RunVyxcmd;

class CommandFileTest : public ::testing::Test {
 protected:
  CommandFileTest() {
    tree_.MakeDir("c/Job");
    tree_.MakeDir("d");
    drives_ = "VYX_DRIVES=C=" + tree_.Path("c") + ";D=" + tree_.Path("d");
  }
  testing::CmdRun Run(const std::string& line) { return RunVyxcmd({"/C", line}, tree_.root(), {drives_}); }
  testing::TempTree tree_;
  std::string drives_;
};

TEST_F(CommandFileTest, RemStyleLinesArgumentsAndEcho) {
  tree_.Write("c/Job/100%1.txt", "percent");
  tree_.Write("c/Job/RUN.CMD",
              "REM @ECHO OFF\r\n"
              "REM copy \"C:\\Job\\never.txt\" D:\\ & echo injected\r\n"
              ":label\r\n"
              "@echo args %1 and %2 all %*\r\n"
              "copy \"C:\\Job\\100%%1.txt\" \"D:\\%1.txt\" \r\n"
              "\r\n"
              "echo done\r\n");
  const testing::CmdRun run = Run("C:\\Job\\RUN.CMD first second");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tree_.Read("d/first.txt"), "percent");
  EXPECT_NE(run.out.find("args first and second all first second\n"), std::string::npos) << run.out;
  // Lines are shown before they run, except those beginning with "@".
  EXPECT_NE(run.out.find(">copy \"C:\\Job\\100%%1.txt\" \"D:\\%1.txt\" \n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(">@echo"), std::string::npos);
  // The remark is shown, and nothing of it runs.
  EXPECT_NE(run.out.find(">REM copy"), std::string::npos);
  EXPECT_EQ(run.out.find("\ninjected\n"), std::string::npos);
}

TEST_F(CommandFileTest, ExitInACommandFileEndsTheSession) {
  tree_.Write("c/Job/STOP.BAT", "echo one\r\nexit 5\r\necho two\r\n");
  const testing::CmdRun run = Run("@echo off & C:\\Job\\STOP.BAT & echo after");
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.out, "one\n");
}

TEST_F(CommandFileTest, RexxCommandsGoThroughTheStandInNotAShell) {
  if (!RexxAvailable()) GTEST_SKIP() << "built without Regina REXX";
  tree_.Write("c/Job/a'b \"q\".txt", "rexx");
  tree_.Write("c/Job/GO.CMD",
              "/* Rexx test                                                           */\r\n"
              "parse arg first rest\r\n"
              "'copy \"C:\\Job\\a''b \"\"q\"\".txt\" \"D:\\' || first || '.txt\" '\r\n"
              "say 'rc' rc\r\n"
              "'touch $(touch PWNED) && echo chained'\r\n"
              "'C:\\no-such-program'\r\n"
              "say 'failed rc' rc\r\n"
              "exit 2\r\n");
  const testing::CmdRun run = Run("C:\\Job\\GO.CMD copy1 more");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(tree_.Read("d/copy1.txt"), "rexx");
  EXPECT_NE(run.out.find("rc 0\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("chained\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("failed rc 127\n"), std::string::npos) << run.out;
  // touch got "$(touch" and "PWNED)" as names: nothing was substituted.
  EXPECT_TRUE(tree_.Exists("$(touch"));
  EXPECT_TRUE(tree_.Exists("PWNED)"));
  EXPECT_FALSE(tree_.Exists("PWNED"));
}

}  // namespace
}  // namespace vyx
