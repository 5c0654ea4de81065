// The command processor stand-in run as a program: the session texts of
// the launchers, built-ins on exact operands, joins, echo colours, the
// prompt, and that no operand can ever start a command of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/tests/temp_tree.h"
#include "vyxcmd/tests/run_vyxcmd.h"

namespace vyx {
namespace {

using testing::RunVyxcmd;

// Gives each test its own tree with C: and D: mapped to the directories c and d. The mapping
// reaches the child through the VYX_DRIVES entry, and the child works in the root of the tree,
// which neither drive covers.
class VyxcmdTest : public ::testing::Test {
 protected:
  VyxcmdTest() {
    tree_.MakeDir("c/Docs");
    tree_.MakeDir("d");
    drives_ = "VYX_DRIVES=C=" + tree_.Path("c") + ";D=" + tree_.Path("d");
  }
  testing::CmdRun Run(const std::vector<std::string>& args, const std::string& input = "") {
    return RunVyxcmd(args, tree_.root(), {drives_}, input);
  }
  testing::TempTree tree_;
  std::string drives_;
};

TEST_F(VyxcmdTest, SessionTextOfTheLaunchersEchoesRunsAndReminds) {
  tree_.Write("c/Docs/a.txt", "alpha");
  const std::string text = std::string("/Kecho \x1b[1;32m & echo copy \"C:\\Docs\\a.txt\" D:\\ \x1b[1;0m & ") +
                           "copy \"C:\\Docs\\a.txt\" D:\\ & echo \x1b[1;31mType EXIT to return to VYX V7.4! "
                           "\x1b[10;13 \x1b[1;0m";
  // "--" ends the program's own options, and the whole session text follows as one argument, its
  // switch running straight into the first echo.
  const testing::CmdRun run = Run({"--", text});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tree_.Read("d/a.txt"), "alpha");
  // The quoted command is echoed as text, up to the next "&", with its quotes and the colour codes
  // unchanged.
  EXPECT_NE(run.out.find("\x1b[1;32m\ncopy \"C:\\Docs\\a.txt\" D:\\ \x1b[1;0m\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\x1b[1;31mType EXIT to return to VYX V7.4! \x1b[10;13 \x1b[1;0m\n"), std::string::npos);
  // /K: the prompt (here a directory no drive maps) follows; the end of
  // input ends the session.
  EXPECT_TRUE(run.out.ends_with("\n" + tree_.root() + ">\n")) << run.out;
}

TEST_F(VyxcmdTest, OperandsReachProgramsExactlyAndNothingElseRuns) {
  // The names hold what a shell or a DOS command line would act on: quotes, substitutions,
  // separators, redirections, a percent parameter, a leading dash and a line break.
  const std::vector<std::string> names = {"a'$(touch PWNED)", "b`id`;rm x&\"c\".txt", "100%1 ^& |x| <y>.txt",
                                          "-rf", "new\nline"};
  tree_.Write("c/x", "keep me");
  for (const std::string& name : names) {
    tree_.Write("c/Docs/" + name, name);
    // The shown text and the host path differ on purpose: echo must print the first, while copy
    // must open the second.
    std::vector<std::string> args = {"--operand", "C:\\Docs\\shown", tree_.Path("c/Docs/" + name), "/C"};
    args.push_back("echo copying \"" + OperandMark(0) + "\" & copy \"" + OperandMark(0) + "\" D:\\ && echo ok");
    const testing::CmdRun run = Run(args);
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_EQ(tree_.Read("d/" + name), name);
    // "ok" directly after the echoed line shows that copy succeeded and printed nothing in
    // between.
    EXPECT_NE(run.out.find("copying \"C:\\Docs\\shown\"\nok\n"), std::string::npos) << run.out;
  }
  // The substitution in the first name would have created this file had anything expanded it; the
  // child's working directory is the root of the tree.
  EXPECT_FALSE(tree_.Exists("PWNED"));
  EXPECT_FALSE(tree_.Exists("c/PWNED"));
  EXPECT_EQ(tree_.Read("c/x"), "keep me");
}

TEST_F(VyxcmdTest, JoinsRemarksAndErrorLevels) {
  // In the second row the missing program fails, so the "&&" part is skipped, the "||" part runs,
  // and the status is the 0 of that last echo. A remark takes in the rest of its line, "&"
  // included, whereas exit drops the commands that follow it and sets the status.
  const struct {
    const char* line;
    const char* out;
    int status;
  } cases[] = {
      {"echo a & echo b", "a\nb\n", 0},
      {"C:\\missing-program && echo not || echo failed", "failed\n", 0},
      {"rem echo hidden & echo also hidden", "", 0},
      {"@echo. & echo:x", "\nx\n", 0},
      {"echo off & echo & echo on & echo", "ECHO is off.\nECHO is on.\n", 0},
      {"exit 4 & echo never", "", 4},
      {"type C:\\nothing", "", 1},
      {"ren a ..\\b", "", 1},
  };
  for (const auto& k : cases) {
    const testing::CmdRun run = Run({"/C", k.line});
    // The output is compared whole, so a message of a failing command on standard output would
    // also fail the row.
    EXPECT_EQ(run.out, k.out) << k.line;
    EXPECT_EQ(run.status, k.status) << k.line << ": " << run.err;
  }
  EXPECT_NE(Run({"/C", "no-such-program-vyx"}).err.find("not a command, a command file or a program"),
            std::string::npos);
}

TEST_F(VyxcmdTest, BuiltInsOnDosPaths) {
  tree_.Write("c/Docs/old.txt", "text");
  // The steps are joined by "&&", so the first failure skips the rest and shows in the status. The
  // copy names its source as c:\docs\OLD.TXT although the disk has Docs/old.txt, which tests
  // matching without regard to case.
  const testing::CmdRun run = Run({"/C", "md D:\\New\\Deep && copy c:\\docs\\OLD.TXT D:\\New\\Deep && "
                                         "ren D:\\New\\Deep\\old.txt new.txt && type D:\\New\\Deep\\new.txt && "
                                         "move D:\\New\\Deep\\new.txt D:\\moved.txt && del C:\\Docs\\old.txt && "
                                         "rd /S D:\\New"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Only type writes to standard output; the other built-ins succeed silently.
  EXPECT_EQ(run.out, "text");
  EXPECT_EQ(tree_.Read("d/moved.txt"), "text");
  EXPECT_FALSE(tree_.Exists("c/Docs/old.txt"));
  EXPECT_FALSE(tree_.Exists("d/New"));
}

TEST_F(VyxcmdTest, PromptTakesCommandsUntilExit) {
  // The input comes from a file and is not echoed, so the output of a command stands directly
  // behind the prompt, as in "C:\Docs>here". A bare cd prints the current directory, which gives
  // "D:\>D:\" after the change of drive.
  const testing::CmdRun run = Run({"/K"}, "cd C:\\Docs\necho here\nD:\ncd\nexit\necho never\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("C:\\Docs>here\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("D:\\>D:\\\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("never"), std::string::npos);
}

// --version alone names the release and runs nothing; after "--" it is a
// command like any other.
TEST_F(VyxcmdTest, VersionNamesTheReleaseAndRunsNothing) {
  // The input would print "never" if a prompt were started, and the exact comparison below would
  // catch it.
  testing::CmdRun run = Run({"--version"}, "echo never\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "vyxcmd (VYX) 7.5c\n");
  // The separate arguments are joined by blanks into "echo --version", so the option is just text
  // to print here.
  run = Run({"/C", "echo", "--version"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("(VYX)"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vyx
