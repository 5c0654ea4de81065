// Save list through the real file system: the written file holds exactly
// the output list's lines, LF-ended, in order; refusals and failures say so
// and leave what was there.
#include "presentation/result_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "records/stop_requests.h"
#include "results/output_list.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;

class ResultFileTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so tree_ must stay before drives_, which
  // maps C: to its root, and stops_ before list_, which is given it.
  ResultFileTest() : drives_("C=" + tree_.root()), list_(stops_) {}

  TempTree tree_;
  ScopedDriveMap drives_;
  StopRequests stops_;
  OutputList list_;
  RecordingDesktop desktop_;
};

TEST_F(ResultFileTest, WritesEveryLineInOrderWithLineFeedsOnly) {
  list_.InsertReportLine("+++  Report  +++");
  list_.AppendFileLine("C:\\docs\\a.txt", tree_.Path("docs/a.txt"));
  list_.AppendOutputLine("=>  3  8 say hello\r");  // a byte the line holds stays
  list_.AppendOutputLine(std::string(5000, 'x'));  // longer than any field: whole
  // An empty line still gets its line feed, which is why two follow the long line in the expected
  // text.
  list_.AppendOutputLine("");
  // The first e9 byte is not valid UTF-8 and the pair after it is; both must reach the file
  // unchanged.
  list_.AppendOutputLine("caf\xe9 \xc3\xa9");
  tree_.MakeDir("out");

  ASSERT_EQ(WriteResultFile(list_, "C:\\out\\RESULTS.TXT"), 1);
  EXPECT_EQ(tree_.Read("out/RESULTS.TXT"), "+++  Report  +++\nC:\\docs\\a.txt\n=>  3  8 say hello\r\n" +
                                               std::string(5000, 'x') + "\n\ncaf\xe9 \xc3\xa9\n");
  EXPECT_TRUE(desktop_.errors().empty());
  // The closing message goes through Ask and so counts as a question. Being the only one, it shows
  // that nothing was asked about replacing a file.
  EXPECT_EQ(desktop_.questions(), std::vector<std::string>{"Search results are written to file C:\\out\\RESULTS.TXT."});
}

TEST_F(ResultFileTest, ManyLinesAreWrittenInPieces) {
  std::string expected;
  // The lines come to 2,288,890 bytes, so the 1 MiB chunk is written twice when full and once more
  // for the rest. A line lost or doubled at a chunk's edge would break the comparison.
  for (int i = 0; i < 200'000; ++i) {
    const std::string line = "line " + std::to_string(i);
    list_.AppendOutputLine(line);
    expected += line + "\n";
  }
  ASSERT_EQ(WriteResultFile(list_, "C:\\big.txt"), 1);
  EXPECT_EQ(tree_.Read("big.txt"), expected);
}

TEST_F(ResultFileTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
  tree_.Write("old.txt", "keep me");
  list_.AppendOutputLine("new");
  EXPECT_EQ(WriteResultFile(list_, "C:\\old.txt"), 0);  // the safe answer: No
  EXPECT_EQ(tree_.Read("old.txt"), "keep me");
  EXPECT_EQ(desktop_.questions(), std::vector<std::string>{"File already exists. Overrwrite?"});

  desktop_.Clear();
  // One answer is enough, as the result of the closing Ok box is not looked at.
  desktop_.QueueAnswer(Answer::Yes);
  EXPECT_EQ(WriteResultFile(list_, "C:\\old.txt"), 1);
  EXPECT_EQ(tree_.Read("old.txt"), "new\n");
}

TEST_F(ResultFileTest, RefusalsAndFailuresAreShown) {
  list_.AppendOutputLine("line");
  tree_.Write("readonly.txt", "original", 0444);
  struct Case {
    const char* name;
    const char* file;
    const char* message;
  } cases[] = {
      {"no name", "", "Please give a filename (with path)."},
      {"no drive", "results.txt", "You must specify a path and a file name."},
      {"unmapped drive", "Q:\\results.txt", "DosOpenError 15. Can't open file Q:\\results.txt. Please check."},
      {"missing directory", "C:\\none\\results.txt",
       "DosOpenError 3. Can't open file C:\\none\\results.txt. Please check."},
  };
  // The first two names are refused by their form and the third by the drive map, which holds only
  // C. The last passes all checks and fails in the write itself, without a question because stat
  // finds no file.
  for (const Case& c : cases) {
    desktop_.Clear();
    EXPECT_EQ(WriteResultFile(list_, c.file), 0) << c.name;
    EXPECT_EQ(desktop_.errors(), std::vector<std::string>{c.message}) << c.name;
  }
  desktop_.Clear();
  // The file exists, so the question must be answered Yes to reach the failure. A rename alone
  // would not give it, since that depends on the directory's permission and not on the file's.
  desktop_.QueueAnswer(Answer::Yes);
  EXPECT_EQ(WriteResultFile(list_, "C:\\readonly.txt"), 0);
  EXPECT_EQ(desktop_.errors(), std::vector<std::string>{"DosOpenError 5. Can't open file C:\\readonly.txt. Please check."});
  EXPECT_EQ(tree_.Read("readonly.txt"), "original");
}

// A write that fails partway (a full disk) is reported and leaves the old
// file as it was.
TEST_F(ResultFileTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  tree_.Write("results.txt", "old results");
  // About 2 MB, far above the 64 KiB limit set below, so already the first chunk fails partway.
  for (int i = 0; i < 20'000; ++i) list_.AppendOutputLine(std::string(100, 'r'));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The file size limit stands for a full disk; set in a child so that
    // this process keeps its limits.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write beyond the limit fails with an error; by default the signal
    // would end the process.
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    desktop_.QueueAnswer(Answer::Yes);
    const int rc = WriteResultFile(list_, "C:\\results.txt");
    const auto errors = desktop_.errors();
    const bool reported = errors.size() == 1 &&
                          errors[0] == "DosWrite error 112. The search results are not written to file "
                                       "C:\\results.txt; the file is left as it was.";
    // The exit code carries the verdict, because a failed expectation in the child would not count
    // in the parent. Leaving by _exit also keeps the child from tearing down the fixture, whose
    // tree the parent still reads.
    _exit(rc == 0 && reported ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(tree_.Read("results.txt"), "old results");
  // Only the old file is left, so the partly written temporary file has been removed.
  EXPECT_EQ(tree_.List(), std::vector<std::string>{"results.txt"});
}

}  // namespace
}  // namespace vyx
