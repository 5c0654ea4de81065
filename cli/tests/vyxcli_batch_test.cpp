// vyxcli --make-batch: the command file written from the output list of
// the search that just ran, with the command maker's options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::CliRun;

// Cuts at CR LF and drops whatever follows the last one: "a\r\nb" gives just "a". A test that
// finds the closing line of a command file here has thereby also checked that this line ends in CR
// LF.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Two files match the *.c that Run searches for and one does not. The name with an apostrophe and
// double quotes is there to make the quoting rules show in the command file.
class VyxcliBatchTest : public ::testing::Test {
 protected:
  VyxcliBatchTest() {
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    for (const char* dir : {"c/src", "c/out"}) tree_.MakeDir(dir);
    tree_.Write("c/src/a.c", "a");
    tree_.Write("c/src/it's \"b\".c", "b");
    tree_.Write("c/src/skip.txt", "s");
    // The drive map goes into the test's own environment, which RunVyxcli copies to the child, so
    // it must be set before the first Run. The destructor takes it back, or it would reach later
    // tests of the same process.
    setenv("VYX_DRIVES", ("C=" + tree_.Path("c")).c_str(), 1);
  }
  ~VyxcliBatchTest() override { unsetenv("VYX_DRIVES"); }

  // The search is the same in every run, so the output list behind each command file holds a.c and
  // it's "b".c; `extra` adds what the test is about.
  CliRun Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--ini", tree_.Path("VYX.INI"), "--drive", "C", "--path", "src", "--pattern", "*.c"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing::RunVyxcli(args, tree_);
  }

  testing::TempTree tree_;
};

TEST_F(VyxcliBatchTest, WritesTheCommandLinesOfTheFoundFiles) {
  // GEN is given without an extension: the program adds .CMD, and drive C: is the tree's directory
  // c, hence c/out/GEN.CMD below.
  const CliRun run = Run({"--make-batch", "C:\\out\\GEN", "--command", "copy", "--template", "c:\\out\\%F%.bak",
                          "--parameters", "/v"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Batch File C:\\out\\GEN.CMD is written. EDIT or RUN it."), std::string::npos) << run.err;
  const std::vector<std::string> lines = CrLfLines(tree_.Read("c/out/GEN.CMD"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_TRUE(lines[0].starts_with(":;echo ")) << lines[0];
  EXPECT_EQ(lines[1], "REM @ECHO OFF");
  EXPECT_EQ(lines[4], "REM Template: c:\\out\\%F%.bak");
  EXPECT_EQ(lines.back(), "REM @ECHO ON");
  std::vector<std::string> commands;
  for (const std::string& line : lines) {
    if (line.starts_with("copy ")) commands.push_back(line);
  }
  // For a.c, %F% becomes a, and c:\out\a.bak is written as C:\OUT\a.BAK: the template's own
  // letters turn to upper case while the found name keeps its case. A double quote inside a name
  // is doubled within the quoted argument, and the parameters come last.
  EXPECT_EQ(commands, (std::vector<std::string>{"copy \"C:\\src\\a.c\" \"C:\\OUT\\a.BAK\" /v",
                                                "copy \"C:\\src\\it's \"\"b\"\".c\" \"C:\\OUT\\it's \"\"b\"\".BAK\" /v"}));
}

TEST_F(VyxcliBatchTest, RexxStyleAndTemplateOnly) {
  // With --template-only the filled-in template is the one name on the line, in place of a source
  // and a target. The three placeholders together give the whole path, C:\src\a.c.
  const CliRun run = Run({"--make-batch", "C:\\out\\REXX", "--command", "del", "--template", "%D%%P%%S%",
                          "--template-only", "--rexx"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = tree_.Read("c/out/REXX.CMD");
  EXPECT_TRUE(text.starts_with("/* Rexx VYX V7.5c Generated Batch File")) << text;
  EXPECT_NE(text.find("\r\n'del \"C:\\src\\a.c\" '\r\n"), std::string::npos) << text;
  // A Rexx command line is a string in single quotes, so the apostrophe of the name is doubled on
  // top of the doubled double quotes. The CR LF on both sides makes the search match a whole line.
  EXPECT_NE(text.find("\r\n'del \"C:\\src\\it''s \"\"b\"\".c\" '\r\n"), std::string::npos) << text;
}

// A command file that is not written is a failure (status 2), whatever
// kept it from being written.
TEST_F(VyxcliBatchTest, RefusalsAndQuestions) {
  // No command: the "list" file needs a yes.
  CliRun run = Run({"--make-batch", "C:\\out\\LIST"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("You didn't enter a command, e.g. \"copy\"."), std::string::npos) << run.err;
  EXPECT_FALSE(tree_.Exists("c/out/LIST.CMD"));
  run = Run({"--make-batch", "C:\\out\\LIST", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(tree_.Read("c/out/LIST.CMD").find("\r\n \"C:\\src\\a.c\" \r\n"), std::string::npos);
  // An existing file stays unless the answer is yes.
  run = Run({"--make-batch", "C:\\out\\LIST", "--command", "copy"});
  // This step needs the LIST.CMD of the run before. A command is given now, so the existing file
  // is what causes the refusal, and the absence of "copy " shows that the old text is still there.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("File already exists. Overrwrite?"), std::string::npos);
  EXPECT_EQ(tree_.Read("c/out/LIST.CMD").find("copy "), std::string::npos);
  // A name with an extension.
  run = Run({"--make-batch", "C:\\out\\X.CMD", "--command", "copy"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Don't give an extension. VYX V7.5c does it for you."), std::string::npos);
}

TEST_F(VyxcliBatchTest, UsageErrors) {
  // In turn: a command without --make-batch, --make-batch without its value, and a command of 51
  // letters.
  EXPECT_EQ(Run({"--command", "copy"}).status, 2);
  EXPECT_EQ(Run({"--make-batch"}).status, 2);
  EXPECT_EQ(Run({"--make-batch", "C:\\x", "--command", std::string(51, 'c')}).status, 2);
}

// The output list that the command file is made of keeps its result lines
// whatever the format of standard output: the same command lines for each.
TEST_F(VyxcliBatchTest, EveryFormatLeavesTheCommandFileItsFiles) {
  const CliRun text = Run({"--make-batch", "C:\\out\\TEXT", "--command", "del"});
  ASSERT_EQ(text.status, 0) << text.err;
  // The command lines (the comment lines hold the run's times).
  auto commands = [](const std::string& file) {
    std::vector<std::string> lines = CrLfLines(file);
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("del "); });
    return lines;
  };
  const std::vector<std::string> want = commands(tree_.Read("c/out/TEXT.CMD"));
  // Without this check two empty lists would compare equal below and the test would prove nothing.
  ASSERT_EQ(want.size(), 2u);
  for (const char* format : {"paths", "jsonl", "json", "csv"}) {
    SCOPED_TRACE(format);
    // Each format gets a file name of its own; a name already used would raise the overwrite
    // question and end with status 2.
    const std::string name = std::string("C:\\out\\") + format;
    const CliRun run = Run({"--make-batch", name, "--command", "del", "--format", format});
    ASSERT_EQ(run.status, 0) << run.err;
    // These formats print the host path of a file. The name a.c needs no escaping in JSON or CSV,
    // so one plain search serves all four.
    EXPECT_NE(run.out.find(tree_.Path("c/src/a.c")), std::string::npos) << run.out;
    EXPECT_EQ(commands(tree_.Read(std::string("c/out/") + format + ".CMD")), want);
  }
}

}  // namespace
}  // namespace vyx
