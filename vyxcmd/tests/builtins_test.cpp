// The file built-ins as the host argument vectors they run: every operand
// after "--", DOS paths turned into host paths, switches read, and
// malformed commands refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/temp_tree.h"
#include "vyxcmd/builtins.h"
#include "vyxcmd/command_processor.h"
#include "vyxcmd/session_parameters.h"

namespace vyx {
namespace {

using Args = std::vector<std::string>;

TEST(FileBuiltinCommand, ArgumentVectors) {
  testing::TempTree tree;
  // The directory is created as "Dir" while the first row asks for C:\dir, so the expected path
  // holds only if names are matched to the disk without regard to case.
  tree.MakeDir("c/Dir");
  // Only C: is mapped, which is why D:\x in the xcopy row is expected to come through unchanged.
  testing::ScopedDriveMap drives("C=" + tree.Path("c"));
  const std::string c = tree.Path("c");
  // This is operand 0, which the copy row names by its mark, a 0 between two \x01 bytes. The host
  // path contains a quote to show that it reaches argv as it stands, without being parsed again.
  // The row's literal is split after \x01 because the hex escape would otherwise take in the
  // following 0.
  CommandProcessor processor(std::vector<ExactOperand>{{"C:\\x", "/exact/a\"b"}});
  const struct {
    const char* command;
    Args argv;
    // Rows that expect an error also expect an empty argv, so a refused command leaves nothing to
    // run.
    bool error;
  } cases[] = {
      {"copy C:\\dir\\a.txt \"C:\\Dir\\b c.txt\"", {"cp", "--", c + "/Dir/a.txt", c + "/Dir/b c.txt"}, false},
      {"COPY /Y -rf", {"cp", "--", "-rf", "."}, false},
      {"copy \"\x01" "0\x01\" /tmp", {"cp", "--", "/exact/a\"b", "/tmp"}, false},
      {"copy a b c", {}, true},
      {"xcopy /S C:\\Dir D:\\x", {"cp", "-R", "--", c + "/Dir", "D:\\x"}, false},
      {"del a b", {"rm", "--", "a", "b"}, false},
      {"erase /F a", {"rm", "-f", "--", "a"}, false},
      {"del", {}, true},
      {"move a b", {"mv", "--", "a", "b"}, false},
      {"ren C:\\Dir\\old.txt new.txt", {"mv", "--", c + "/Dir/old.txt", c + "/Dir/new.txt"}, false},
      {"ren old new", {"mv", "--", "old", "./new"}, false},
      {"ren a ..\\b", {}, true},
      {"ren a x/y", {}, true},
      {"md C:\\New\\Deep", {"mkdir", "-p", "--", c + "/New/Deep"}, false},
      {"rd x", {"rmdir", "--", "x"}, false},
      {"rmdir /S /Q x", {"rm", "-r", "--", "x"}, false},
      {"type a b", {"cat", "--", "a", "b"}, false},
      {"dir", {"ls", "-l", "--"}, false},
      {"dir /B /A /S C:\\Dir", {"ls", "-1", "-a", "-R", "--", c + "/Dir"}, false},
      {"dir \"/B\"", {"ls", "-l", "--", "/B"}, false},
  };
  for (const auto& k : cases) {
    // The words are passed on as CommandWord rather than plain strings because quoting matters: /B
    // is a switch of dir, but "/B" in quotes is an operand and lands after "--".
    std::vector<CommandWord> words = SplitWords(k.command);
    const std::string name = words.front().text;
    words.erase(words.begin());
    const BuiltinCommand command = FileBuiltinCommand(processor, name, words);
    EXPECT_EQ(command.argv, k.argv) << k.command;
    EXPECT_EQ(!command.error.empty(), k.error) << k.command;
  }
}

TEST(EchoText, StateAndText) {
  EXPECT_EQ(EchoText("", true), "ECHO is on.");
  EXPECT_EQ(EchoText("", false), "ECHO is off.");
  // A state word, in either case, gives no text to print, unlike the empty operand, which reports
  // the current state.
  EXPECT_FALSE(EchoText("OFF", true));
  EXPECT_FALSE(EchoText("on", false));
  EXPECT_EQ(EchoText("one two", true), "one two");
}

TEST(ReadSessionParameters, Switches) {
  const struct {
    const char* text;
    const char* commands;
    bool keep;
  } cases[] = {
      {"/Kecho hi", "echo hi", true}, {"/K dir", " dir", true}, {"/c exit 3", " exit 3", false},
      {"  /C", "", false},            {"dir", "dir", true},     {"", "", true},
  };
  // Blanks before the switch are dropped and those after it are kept: "/K dir" leaves " dir", and
  // "  /C" leaves nothing to run.
  for (const auto& k : cases) {
    const SessionParameters p = ReadSessionParameters(k.text);
    EXPECT_EQ(p.commands, k.commands) << k.text;
    EXPECT_EQ(p.keep, k.keep) << k.text;
  }
}

}  // namespace
}  // namespace vyx
