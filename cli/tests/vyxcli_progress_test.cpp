// The progress line: its text cut to the terminal's width, and vyxcli run
// with a pseudo-terminal as standard error (the line is drawn and cleared),
// with --quiet, and with a pipe (nothing extra is written).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/progress_line.h"
#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"
#include "records/search_state.h"

extern char** environ;

namespace vyx {
namespace {

const ProgressCounter kSearchCounters[] = {{"Files:", 12}, {"Found:", 3}, {"Matched:", 1}};

TEST(ProgressText, FitsTheWidthAndKeepsTheEndOfThePlace) {
  const std::string counters = "Files: 12  Found: 3  Matched: 1";
  const struct {
    const char* name;
    std::string place;
    std::size_t width;
    std::string expected;
  } cases[] = {
      {"room for all", "C:\\usr\\include\\", 80, counters + "  C:\\usr\\include\\"},
      {"no place yet", "", 80, counters},
      {"a long place loses its beginning", "C:\\a\\very\\long\\directory\\", 47,
       counters + "  ...directory\\"},
      {"only the mark fits", "C:\\abcdef\\", 37, counters + "  ..."},
      {"not even the mark", "C:\\abcdef\\", 36, counters + "  .."},
      {"counters cut at the width", "C:\\", 20, counters.substr(0, 19)},
      {"a line feed in a name is shown as ?", "C:\\new\nline\\", 80, counters + "  C:\\new?line\\"},
      {"an invalid byte is shown as ?", "C:\\bad\xFF\\", 80, counters + "  C:\\bad?\\"},
      {"a zero width draws nothing", "C:\\", 0, ""},
  };
  for (const auto& c : cases) {
    const std::string text = ProgressText(kSearchCounters, c.place, c.width);
    EXPECT_EQ(text, c.expected) << c.name;
    if (c.width > 0) {
      EXPECT_LT(TextColumns(text), c.width) << c.name;
    }
  }
}

TEST(ProgressText, CountsWideCharactersAsTwoColumns) {
  // "日本" takes four columns; "ü" one.
  EXPECT_EQ(TextColumns("\xE6\x97\xA5\xE6\x9C\xAC"), 4u);
  EXPECT_EQ(TextColumns("gr\xC3\xBC\xC3\x9F"), 4u);
  const std::string place = "C:\\\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC\\";  // 11 columns
  const std::string text = ProgressText(kSearchCounters, place, 43);
  EXPECT_LE(TextColumns(text), 42u) << text;
  EXPECT_TRUE(text.ends_with("\xE6\x9C\xAC\\")) << text;  // cut at a character, never inside one
}

// The line takes the counters' labels as the window gets them: a search's
// three, a directory tool's two.
TEST(ProgressLine, ShowsTheCountersAsTheRunNamesThem) {
  SearchState state;
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  struct Step {
    const char* name;
    std::vector<std::pair<std::string, std::string>> main_labels, other_labels;  // calls, in order
    std::string drawn;
  };
  const Step steps[] = {
      {"before the run", {}, {}, "Files: 7  Found: 3  Matched: 1"},
      {"a directory tool", {{"Files:", "Dirs :"}}, {}, "Files: 7  Dirs : 3"},
      {"the directory search", {{"Dirs:", "Found:"}}, {}, "Dirs: 7  Found: 3"},
      {"a duplicate search", {{"Files:", "Found:"}}, {{"Total:", "Same:"}}, "Files: 7  Found: 3  Total: 1"},
  };
  state.ulSearchCnt = 7;
  state.ulActionCnt = 3;
  state.ulMatchedCnt = 1;
  ProgressLine line(state, terminal);
  line.ShowSearchMask("C:\\work\\*.*");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (const auto& [first, second] : step.main_labels) line.SetMainCounterLabels(first, second);
    for (const auto& [third, fourth] : step.other_labels) line.SetCounterLabels(third, fourth);
    const long start = std::ftell(terminal);
    line.Draw();
    std::string written(static_cast<std::size_t>(std::ftell(terminal) - start), '\0');
    std::fseek(terminal, start, SEEK_SET);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), terminal), written.size());
    std::fseek(terminal, 0, SEEK_END);
    EXPECT_TRUE(written.starts_with("\r" + step.drawn + "  C:\\work\\")) << written;
  }
  std::fclose(terminal);
}

struct PtyRun {
  int status = -1;
  std::string out;       // standard output (a file)
  std::string terminal;  // everything written to the terminal
};

// Runs vyxcli with standard error on a pseudo-terminal `columns` wide and
// standard input from the text `input`.
PtyRun RunOnTerminal(const std::vector<std::string>& args, const testing::TempTree& work, unsigned short columns,
                     const std::string& input = "") {
  PtyRun run;
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return run;
  }
  std::vector<std::string> all = {VYXCLI_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (const std::string& arg : all) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::string out = work.Path("pty-stdout");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string in = work.Path("pty-stdin");
  work.Write("pty-stdin", input);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  posix_spawn_file_actions_addclose(&actions, master);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, VYXCLI_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(slave);
  if (rc != 0) {
    close(master);
    ADD_FAILURE() << "cannot start vyxcli: " << std::strerror(rc);
    return run;
  }
  // Read until the terminal's last writer is gone (EIO).
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 30000) <= 0) break;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    run.terminal.append(buffer, static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = work.Read("pty-stdout");
  return run;
}

class VyxcliProgressTest : public ::testing::Test {
 protected:
  VyxcliProgressTest() {
    tree_.Write("VYX.INI", "[VYX.0]\n");
    tree_.MakeDir("c/sub");
    tree_.Write("c/a.txt", "hello\n");
    tree_.Write("c/sub/b.txt", "hello again\n");
    drives_.emplace("C=" + tree_.Path("c"));
  }
  std::vector<std::string> Search(std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"--ini", tree_.Path("VYX.INI"), "--drive", "C", "--pattern", "*",
                                     "--text",  "hello",  "--threads", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  testing::TempTree tree_;
  testing::TempTree work_;
  std::optional<testing::ScopedDriveMap> drives_;
};

std::vector<std::string> WithoutTimes(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    if (!line.starts_with("Runtime ")) lines.push_back(line);
  }
  return lines;
}

TEST_F(VyxcliProgressTest, OnATerminalTheLineIsDrawnWithinItsWidthAndCleared) {
  const PtyRun run = RunOnTerminal(Search(), work_, 40);
  ASSERT_EQ(run.status, 0) << run.terminal;
  ASSERT_TRUE(run.terminal.starts_with("\rFiles: ")) << run.terminal;
  // Every drawing starts at the line's start and stays within 39 columns.
  std::size_t drawings = 0;
  for (std::size_t at = 0; (at = run.terminal.find('\r', at)) != std::string::npos; ++at) {
    const std::size_t next = run.terminal.find('\r', at + 1);
    const std::string piece = run.terminal.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    EXPECT_LT(TextColumns(piece), 40u) << piece;
    EXPECT_EQ(piece.find('\n'), std::string::npos) << "the line never moves the cursor down";
    ++drawings;
  }
  EXPECT_GE(drawings, 3u);  // drawn, then blanked: "\r" text, "\r" blanks, "\r"
  // Cleared at the end: blanks over the last drawing, the cursor at the line's start.
  const std::size_t last_text = run.terminal.rfind("\rFiles: ");
  const std::size_t drawn = run.terminal.find('\r', last_text + 1) - last_text - 1;
  EXPECT_TRUE(run.terminal.ends_with("\r" + std::string(drawn, ' ') + "\r")) << run.terminal;
  // The results on standard output are those of a run without a terminal.
  const testing::CliRun plain = testing::RunVyxcli(Search(), work_);
  EXPECT_EQ(WithoutTimes(run.out), WithoutTimes(plain.out));
  EXPECT_NE(run.out.find("C:\\sub\\b.txt"), std::string::npos) << run.out;
}

TEST_F(VyxcliProgressTest, QuietWritesNothingToTheTerminal) {
  for (const char* quiet : {"--quiet", "-q"}) {
    const PtyRun run = RunOnTerminal(Search({quiet}), work_, 80);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.terminal, "") << quiet;
    EXPECT_NE(run.out.find("C:\\a.txt"), std::string::npos);
  }
}

TEST_F(VyxcliProgressTest, APipeGetsNoProgressLine) {
  const testing::CliRun run = testing::RunVyxcli(Search(), work_);  // stderr is a file
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  std::vector<std::string> all = {VYXCLI_PATH};
  for (const std::string& a : Search()) all.push_back(a);
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, VYXCLI_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  std::string err;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(err, "");
}

TEST_F(VyxcliProgressTest, AMessageClearsTheLineBeforeItIsWritten) {
  // A replacement without --yes tells for each file that it is not written:
  // messages while the search runs.
  const PtyRun run = RunOnTerminal(Search({"--replace", "bye"}), work_, 80);
  ASSERT_EQ(run.status, 0) << run.terminal;
  // The line is drawn before the search starts, so every message of the
  // search comes after a drawing.
  const std::size_t first = run.terminal.find("\rFiles: ");
  ASSERT_NE(first, std::string::npos) << run.terminal;
  const std::size_t message = run.terminal.find("VYX: ", first);
  ASSERT_NE(message, std::string::npos) << run.terminal;
  // Right before the message: the cursor back at the line's start.
  EXPECT_EQ(run.terminal[message - 1], '\r') << run.terminal;
  const std::size_t drawn = run.terminal.rfind("\rFiles: ", message);
  ASSERT_NE(drawn, std::string::npos);
  const std::string between = run.terminal.substr(drawn + 1, message - drawn - 1);
  EXPECT_NE(between.find('\r'), std::string::npos) << "the line was blanked first";
}

TEST_F(VyxcliProgressTest, DirectoryToolsDrawAndClearTheLine) {
  tree_.MakeDir("c/empty");
  const std::string ini = tree_.Path("VYX.INI");
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* listed;  // a line of its output
  } cases[] = {
      {"directory report", {"--dir-report", "C:\\"}, "C:\\sub"},
      {"empty directories", {"--dir-report", "C:\\", "--empty-only"}, "C:\\empty"},
      {"directory search", {"--drive", "C", "--pattern", "*u*", "--dirs-only"}, "C:\\sub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--ini", ini};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const PtyRun run = RunOnTerminal(args, work_, 80);
    ASSERT_EQ(run.status, 0) << run.terminal;
    EXPECT_TRUE(run.terminal.starts_with("\rFiles: 0  Found: 0  Matched: 0")) << run.terminal;
    EXPECT_TRUE(run.terminal.ends_with(" \r")) << run.terminal;
    EXPECT_NE(run.out.find(std::string("\n") + c.listed + "\n"), std::string::npos) << run.out;
    const testing::CliRun plain = testing::RunVyxcli(args, work_);
    EXPECT_EQ(WithoutTimes(run.out), WithoutTimes(plain.out));
  }
}

TEST_F(VyxcliProgressTest, AQuestionWaitsForTheLineToBeCleared) {
  tree_.MakeDir("c/old/deeper");
  const PtyRun run =
      RunOnTerminal({"--ini", tree_.Path("VYX.INI"), "--delete-dir", "C:\\old", "--ask"}, work_, 80, "y\n");
  ASSERT_EQ(run.status, 0) << run.terminal;
  const std::size_t question = run.terminal.find("VYX: ? ");
  ASSERT_NE(question, std::string::npos) << run.terminal;
  EXPECT_EQ(run.terminal[question - 1], '\r') << run.terminal;
  // Nothing is drawn into the question while it waits for its answer.
  const std::string prompt = "[o]k/[c]ancel? ";
  const std::size_t asked = run.terminal.find(prompt, question);
  ASSERT_NE(asked, std::string::npos) << run.terminal;
  EXPECT_EQ(run.terminal.substr(question, asked - question).find("Files:"), std::string::npos) << run.terminal;
  // After the answer (not echoed: it comes from a file) a drawing starts
  // at the line's start and the line ends cleared.
  const std::string after = run.terminal.substr(asked + prompt.size());
  EXPECT_TRUE(after.empty() || (after.starts_with("\rFiles:") && after.ends_with(" \r"))) << run.terminal;
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("c/old")));
}

}  // namespace
}  // namespace vyx
