// The parameter texts of the launchers as a session shows them, the title
// the program starter forms for them, and where the exact host paths go.
#include <gtest/gtest.h>

#include <string>

#include "commands/program_starter.h"
#include "commands/runners.h"
#include "platform/command_line.h"

namespace vyx {
namespace {

const std::string kGreen = "\x1b[1;32m";
const std::string kReset = "\x1b[1;0m";
const std::string kTail = " & echo \x1b[1;31mType EXIT to return to VYX V7.4! \x1b[10;13 \x1b[1;0m";

TEST(RunnerTexts, AsTheSessionShowsThem) {
  EXPECT_EQ(BatchRunText("C:\\X\\MY.CMD", "/x/MY.CMD").Shown(),
            "/Kecho " + kGreen + " & echo C:\\X\\MY.CMD " + kReset + " & C:\\X\\MY.CMD" + kTail);
  // The arguments are in the echo part and in the run part.
  EXPECT_EQ(ResultFileRunText("C:\\TMP\\X.CMD", "/tmp/X.CMD", "a b").Shown(),
            "/Kecho " + kGreen + " & echo C:\\TMP\\X.CMD a b  " + kReset + " & C:\\TMP\\X.CMD a b" + kTail);
  EXPECT_EQ(BatFileRunText("C:\\TMP\\Y.BAT", "/tmp/Y.BAT", "a").Shown(), "/K C:\\TMP\\Y.BAT a");
  // A directory entry is quoted like a file entry.
  EXPECT_EQ(ExecutorText("dir", "C:\\OS2\\APPS", "/os2/apps", "/W").Shown(),
            "/Kecho " + kGreen + " & echo dir \"C:\\OS2\\APPS\" /W " + kReset + " & dir \"C:\\OS2\\APPS\" /W" + kTail);
}

TEST(RunnerTexts, FilesTravelAsOperandMarksForTheirHostPaths) {
  const SessionText t = ExecutorText("copy", "C:\\a&b.txt", "/c/a&b\"x", "D:\\");
  EXPECT_EQ(t.Hosts(), std::vector<std::string>{"/c/a&b\"x"});
  EXPECT_EQ(t.text.find("a&b"), std::string::npos);
  EXPECT_NE(t.text.find(OperandMark(0)), t.text.rfind(OperandMark(0)));  // in the echo and in the run
  const std::vector<CommandPart> parts = SplitCommands(t.text);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(HostArguments(parts[2].text, t.Hosts()), (std::vector<std::string>{"copy", "/c/a&b\"x", "D:\\"}));
}

TEST(ProcessorTitle, BehindTheLastBackslashCutAtTheFirstAmpersand) {
  EXPECT_EQ(ProcessorTitle("CMD.EXE", BatchRunText("C:\\X\\MY.CMD", "/x").Shown()), "CMD.EXE / MY.CMD ");
  EXPECT_EQ(ProcessorTitle("CMD.EXE", "/K D:tool & x"), "CMD.EXE / tool ");
  EXPECT_EQ(ProcessorTitle("C:\\BIN\\CMD.EXE", "/K dir"), "CMD.EXE / /K dir");
}

}  // namespace
}  // namespace vyx
