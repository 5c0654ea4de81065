// The directory report: whole reports in size and empty mode over fixture
// trees, its totals against what find(1) sums on the same tree, stopping,
// unreadable directories (as an ordinary user) and the start from the Run
// command.
#include "dirtools/dir_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "dirtools/tests/tool_test_support.h"
#include "platform/recording_desktop.h"
#include "platform/tests/capture_output.h"
#include "platform/tests/temp_tree.h"
#include "records/tool_activity.h"
#include "search/tests/walk_order.h"

namespace vyx {
namespace {

using testing::Lines;
using testing::Put;
using testing::TempTree;

// Groups with a fixed comma from the left: a comma goes before digit i when the digits still to
// come are a multiple of three. For 1234567 that is at i = 1 and i = 4, giving 1,234,567; the i >
// 0 test keeps 123 from becoming ,123.
std::string Grouped(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}
// Pads on the left to width. Text already that wide or wider comes back whole, and the comparison
// also keeps the unsigned subtraction from wrapping around.
std::string Right(const std::string& text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}
// A count of 0 is expected as eight blanks, not as the digit 0, so an empty directory's line ends
// in spaces. Counts here are not grouped.
std::string FilesLine(uint64_t n) { return "Number of Files     " + Right(n == 0 ? "" : std::to_string(n), 8); }

// Each test builds its tree below c, which is drive C:, and compares the session's output with
// lines it works out itself. Members are destroyed in reverse order, so tree_ must stay ahead of
// drives_, whose initializer uses its path, and view_ ahead of session_, which is set up with it.
class DirReportTest : public ::testing::Test {
 protected:
  DirReportTest() : drives_("C=" + tree_.Path("c")) {
    testing::PrepareSession(session_, view_);
    tree_.MakeDir("c");
  }

  // Expected disk use is read from the host instead of being written down, because it depends on
  // the file system. st_blocks counts units of 512 bytes whatever the block size, so 8 blocks are
  // 4096 bytes; lstat measures a link itself, not its target.
  uint64_t Allocated(const std::string& rel) const {
    struct stat st {};
    EXPECT_EQ(lstat(tree_.Path(rel).c_str(), &st), 0) << rel;
    return static_cast<uint64_t>(st.st_blocks) * 512;
  }

  // The lines of one directory in size mode.
  Lines SizeBlock(const std::string& shown, uint64_t files, uint64_t bytes, uint64_t allocated, uint64_t dirs) const {
    // The figures cover only the directory's own entries, not the tree below it, and dirs counts
    // direct subdirectories. C:\top in the first test therefore shows 2 files and 6 bytes although
    // its tree holds 4 files and 11 bytes.
    return {shown, FilesLine(files), "Size         " + Right(Grouped(bytes), 15) + " Bytes.",
            "Allocated    " + Right(Grouped(allocated), 15) + " Bytes.",
            "having                     " + std::to_string(dirs) + " Directories"};
  }

  // Clears the recorded errors first, so that a test sees those of this run alone. A directory
  // that fails the check marks the test as failed and yields zero totals, without starting the
  // report.
  DirReportTotals Run(const std::string& typed, bool empty_only) {
    desktop_.Clear();
    session_.state.stop.ClearAll();  // as the Run command does
    const std::optional<ToolDirectory> dir = CheckToolDirectory(typed);
    EXPECT_TRUE(dir.has_value()) << typed;
    return dir ? RunDirReport(session_, tools_, *dir, empty_only) : DirReportTotals{};
  }
  Lines Output() const { return session_.output.LinesFrom(0); }

  TempTree tree_;
  testing::ScopedDriveMap drives_;
  RecordingDesktop desktop_;
  testing::RecordingView view_;
  SearchSession session_;
  ToolActivity tools_;
};

TEST_F(DirReportTest, SizeModeListsEveryDirectoryAfterItsSubdirectoriesAndTotalsAboveThem) {
  Put(tree_, "c/top/one.txt", "hello");
  Put(tree_, "c/top/.dotfile", "d");
  Put(tree_, "c/top/a/two.txt", "ab");
  Put(tree_, "c/top/a/deep/.cache/three.txt", "abc");  // a dot directory is walked like any other
  // Sums only top's own two files, since each block reports its own directory; the total line adds
  // the three sums together.
  const uint64_t top_alloc = Allocated("c/top/one.txt") + Allocated("c/top/.dotfile");
  const uint64_t a_alloc = Allocated("c/top/a/two.txt");
  const uint64_t cache_alloc = Allocated("c/top/a/deep/.cache/three.txt");

  const DirReportTotals totals = Run("C:\\top", false);

  // The totals stand above the directory lines although they are known only after the walk. 11
  // bytes are 5 + 1 + 2 + 3, and the 3 directories are a, deep and .cache: the start directory is
  // not counted.
  Lines expected = {testing::kTitle,
                    testing::kStart,
                    testing::kEnd,
                    "Get the Size of all Directories and Number of Files",
                    "within below Directory...",
                    "    C:\\top",
                    "Total        4 Files having " + Right("11", 15) + " Bytes.",
                    "Total USED on DISK:         " + Right(Grouped(top_alloc + a_alloc + cache_alloc), 15) + " Bytes",
                    "Total Dirs within C:\\top:        3"};
  // Deepest first. No directory here has more than one subdirectory, so the expected order does
  // not depend on how the host lists entries.
  for (const Lines& block :
       {SizeBlock("C:\\top\\a\\deep\\.cache", 1, 3, cache_alloc, 0), SizeBlock("C:\\top\\a\\deep", 0, 0, 0, 1),
        SizeBlock("C:\\top\\a", 1, 2, a_alloc, 1), SizeBlock("C:\\top", 2, 6, top_alloc, 1)}) {
    expected.insert(expected.end(), block.begin(), block.end());
  }
  EXPECT_EQ(Output(), expected);
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(totals.files, 4u);
  EXPECT_EQ(totals.directories, 3u);

  // Each directory line keeps the directory's host path and goes to the
  // results folder; the entries are directories for the command maker.
  const auto at = session_.output.FindLine([](std::string_view line) { return line == "C:\\top\\a"; });
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(session_.output.HostPathOf(*at), tree_.Path("c/top/a"));
  EXPECT_EQ(view_.folder, (Lines{"C:\\top\\a\\deep\\.cache -> " + tree_.Path("c/top/a/deep/.cache"),
                                 "C:\\top\\a\\deep -> " + tree_.Path("c/top/a/deep"),
                                 "C:\\top\\a -> " + tree_.Path("c/top/a"), "C:\\top -> " + tree_.Path("c/top")}));
  EXPECT_EQ(view_.labels, Lines{"Files:|Dirs :"});
  EXPECT_EQ(view_.events, (Lines{"started", "ended", "list buttons off"}));
  EXPECT_STREQ(session_.state.pszCmdMakerText.load(), kCmdMakerDirectories);
  EXPECT_EQ(tools_.iNoEdit, 1);
  EXPECT_EQ(session_.state.iSearchState, 0);

  // A second run starts every total from 0 again.
  testing::PrepareSession(session_, view_);
  EXPECT_EQ(Run("C:\\top", false).files, 4u);
  EXPECT_EQ(Output(), expected);
}

// The totals are what find(1) sums over the same tree: every entry that is
// not a directory with its size (%s) and its 512-byte blocks (%b), those
// in directories whose names begin with "." included.
TEST_F(DirReportTest, TotalsEqualWhatFindSumsOnTheSameTree) {
  // One shared buffer supplies the contents: each file takes a prefix whose length is spread by
  // the two multipliers and wrapped below 300,000. For d = 0, f = 3 that is 314,187 % 300,000 =
  // 14,187 bytes; d = 0, f = 0 gives an empty file.
  std::string big(300'000, 'x');
  for (int d = 0; d < 6; ++d) {
    // Odd numbers put their files one level down, so d1, d3 and d5 hold nothing but a
    // subdirectory.
    const std::string dir = "c/data/d" + std::to_string(d) + (d % 2 ? "/sub" : "");
    tree_.MakeDir(dir);
    for (int f = 0; f < 7; ++f) {
      Put(tree_, dir + "/f" + std::to_string(f) + ".bin", std::string_view(big).substr(0, (d * 7919 + f * 104729) % 300'000));
    }
  }
  Put(tree_, "c/data/.dot.txt", "hidden file, counted");
  Put(tree_, "c/data/.git/objects/blob", "in a dot directory, counted");
  Put(tree_, "c/data/empty", "");
  // Neither link may be followed: each counts as one entry with the link's own size, 2 bytes for
  // the target text d0. Following the first would count the files of d0 twice; the second has no
  // target at all.
  tree_.Symlink("d0", "c/data/link-to-dir");
  tree_.Symlink("/nonexistent/target", "c/data/dangling");
  // A second name for an inode counts again in full, in the report as in find, which lists names
  // and does not look for shared inodes.
  ASSERT_EQ(link(tree_.Path("c/data/d0/f1.bin").c_str(), tree_.Path("c/data/hard.bin").c_str()), 0);
  ASSERT_EQ(mkfifo(tree_.Path("c/data/fifo").c_str(), 0600), 0);
  {  // a sparse file: 64 MiB long, a few bytes allocated
    // Size and disk use part here: the length is 67,108,864 + 3 bytes while hardly any blocks are
    // allocated. A report deriving one figure from the other would fail.
    const int fd = open(tree_.Path("c/data/sparse").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "end", 3, 64 << 20), 3);
    close(fd);
  }

  // -mindepth 1 leaves out the start directory, as the report's directory total does. Directories
  // print a bare D and everything else its two numbers, so the loop below can tell them apart.
  const testing::CapturedRun found =
      testing::CaptureOutput({"find", tree_.Path("c/data"), "-mindepth", "1", "(", "-type", "d", "-printf", "D\\n", ")",
                              "-o", "-printf", "%s %b\\n"});
  ASSERT_EQ(found.status, 0);
  uint64_t files = 0, bytes = 0, blocks = 0, dirs = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = found.out.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = found.out.substr(start, end - start);
    if (line == "D") {
      ++dirs;
      continue;
    }
    unsigned long long size = 0, b = 0;
    ASSERT_EQ(sscanf(line.c_str(), "%llu %llu", &size, &b), 2) << line;
    ++files;
    bytes += size;
    blocks += b;
  }
  // Guards against a comparison that proves nothing: if find had listed little or nothing, equal
  // totals would mean little. The tree holds 50 such entries, 42 from the loops and 8 special
  // ones.
  ASSERT_GT(files, 40u);

  const DirReportTotals totals = Run("C:\\data", false);
  EXPECT_EQ(totals.files, files);
  EXPECT_EQ(totals.bytes, bytes);
  EXPECT_EQ(totals.allocated, blocks * 512);
  EXPECT_EQ(totals.directories, dirs);
  const Lines out = Output();
  EXPECT_EQ(out[6], "Total " + Right(std::to_string(files), 8) + " Files having " + Right(Grouped(bytes), 15) + " Bytes.");
  EXPECT_EQ(out[7], "Total USED on DISK:         " + Right(Grouped(blocks * 512), 15) + " Bytes");
}

// One tree for empty mode. details is a function because the order of its lines may depend on the
// host's listing order, which can be read only once make has built the tree.
struct EmptyCase {
  const char* name;
  std::function<void(TempTree&)> make;
  const char* start;
  std::function<Lines(TempTree&)> details;  // the lines below the report, in walk order
  uint64_t empty;
};

// A directory is listed only if it has no subdirectory and its files, if any, are all of size 0.
// The cases use separate directories below c, so the trees of earlier cases stay in place without
// affecting later ones.
TEST_F(DirReportTest, EmptyModeListsOnlyDirectoriesWithoutSubdirectoriesThatHoldNoBytes) {
  const std::vector<EmptyCase> cases = {
      {"only empty subdirectories: the leaves, not their parents",
       [](TempTree& t) {
         t.MakeDir("c/e/a");
         t.MakeDir("c/e/b/x");
       },
       "C:\\e",
       [](TempTree& t) {
         // C:\e and C:\e\b have subdirectories and are therefore not listed, although no file lies
         // anywhere below them.
         Lines a = {"C:\\e\\a", "E M P T Y  Directory!", FilesLine(0)};
         Lines x = {"C:\\e\\b\\x", "E M P T Y  Directory!", FilesLine(0)};
         const Lines order = testing::ListingOrder(t.Path("c/e"));
         // After the swap a holds whichever block the walk reaches first, so x can simply be
         // appended.
         if (order.front() == "b") std::swap(a, x);
         a.insert(a.end(), x.begin(), x.end());
         return a;
       },
       2},
      {"a tree whose only files are empty",
       [](TempTree& t) {
         // top.txt is empty too, yet C:\z is not listed, because it has a subdirectory. The line
         // for sub has the other wording and no file count after it.
         Put(t, "c/z/top.txt", "");
         Put(t, "c/z/sub/one", "");
         Put(t, "c/z/sub/two", "");
       },
       "C:\\z", [](TempTree&) { return Lines{"C:\\z\\sub", "E M P T Y  Directory containing 0-Byte Size Files!"}; }, 1},
      {"a directory with bytes in it", [](TempTree& t) { Put(t, "c/n/f.txt", "x"); }, "C:\\n",
       [](TempTree&) { return Lines{}; }, 0},
      {"a dot directory is counted and walked like any other",
       [](TempTree& t) {
         Put(t, "c/d/.git/objects/blob", "bytes");
         t.MakeDir("c/d/.git/refs/.keep");
       },
       "C:\\d", [](TempTree&) { return Lines{"C:\\d\\.git\\refs\\.keep", "E M P T Y  Directory!", FilesLine(0)}; },
       1},
  };
  for (const EmptyCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(tree_);
    // Emptied for each case, so that the check at the end of the loop speaks for this run alone.
    view_.folder.clear();
    const DirReportTotals totals = Run(c.start, true);
    Lines expected = {testing::kTitle,
                      testing::kStart,
                      testing::kEnd,
                      "Get all Empty Directories (empty or Files with Size 0 only)",
                      "within below Directory...",
                      std::string("    ") + c.start,
                      std::string("Total Empty Dirs within ") + c.start + " " + Right(c.empty ? std::to_string(c.empty) : "", 8)};
    // With nothing found the number in the total line is blank, and this extra line says so in
    // words.
    if (c.empty == 0) expected.push_back("            **** NONE ****");
    const Lines details = c.details(tree_);
    expected.insert(expected.end(), details.begin(), details.end());
    EXPECT_EQ(Output(), expected);
    EXPECT_EQ(totals.empty, c.empty);
    EXPECT_TRUE(view_.folder.empty());  // only the size mode fills the results folder
    testing::PrepareSession(session_, view_);  // the clock starts again
  }
}

// The flag is raised when the walk announces the mask of b, before b's entries are counted.
// Counted by then are the files of s and a, 4 + 2 = 6 bytes, and the directories a and b; c is
// never found. No directory lines appear, because a directory's block follows its subdirectories
// and both s and a were still waiting for theirs.
TEST_F(DirReportTest, StopEndsTheWalkAndStillWritesTheTotalsReached) {
  Put(tree_, "c/s/f.txt", "1234");
  Put(tree_, "c/s/a/f.txt", "12");
  Put(tree_, "c/s/a/b/f.txt", "1");
  Put(tree_, "c/s/a/b/c/f.txt", "1");
  view_.on_mask = [this](std::string_view mask) {
    if (mask == "C:\\s\\a\\b\\*.*") session_.state.stop.sDirSizeErr = 1;
  };
  const DirReportTotals totals = Run("C:\\s", false);
  EXPECT_EQ(totals.files, 2u);
  EXPECT_EQ(totals.bytes, 6u);
  const Lines out = Output();
  ASSERT_EQ(out.size(), 9u);  // the header, the run's lines and the totals; no directory lines
  EXPECT_EQ(out[2], testing::kEnd);
  EXPECT_EQ(out[6], "Total        2 Files having " + Right("6", 15) + " Bytes.");
  EXPECT_EQ(out[8], "Total Dirs within C:\\s:        2");
}

// Run as an ordinary user because root reads a directory of mode 0 regardless. Two directories
// fail but only the first gives a message, which itself announces that no more will follow.
TEST_F(DirReportTest, UnreadableDirectoriesAreReportedOnceAndTheWalkGoesOn) {
  Put(tree_, "c/u/ok.txt", "fine");
  Put(tree_, "c/u/p1/secret", "1");
  Put(tree_, "c/u/p2/secret", "2");
  // Ownership changes before the modes do, so the unprivileged user owns the directories and is
  // kept out by their mode alone.
  testing::GiveToNobody(tree_.root());
  chmod(tree_.Path("c/u/p1").c_str(), 0);
  chmod(tree_.Path("c/u/p2").c_str(), 0);
  const std::string result = testing::RunAsNobody([this] {
    Run("C:\\u", false);
    return testing::Encode({testing::Encode(desktop_.errors()), testing::Encode(Output())});
  });
  const Lines parts = testing::Decode(result);
  ASSERT_EQ(parts.size(), 2u);
  const Lines errors = testing::Decode(parts[0]);
  const Lines out = testing::Decode(parts[1]);
  ASSERT_EQ(errors.size(), 1u);
  // Whether p1 or p2 is met first depends on the host's listing order, so the digit is left out of
  // the comparison.
  EXPECT_TRUE(errors[0].starts_with("Path C:\\u\\p")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(
      " doesn't exist on drive C:!\nVYX V7.5c will continue without any further messages.\nDosFindFirst error=5"))
      << errors[0];
  // The start directory's block comes last, so the tail of the output is compared. Both unreadable
  // directories still count as its subdirectories; the size check before the comparison keeps the
  // iterator from moving ahead of the beginning.
  const Lines u = SizeBlock("C:\\u", 1, 4, Allocated("c/u/ok.txt"), 2);
  ASSERT_GE(out.size(), u.size());
  EXPECT_EQ(Lines(out.end() - static_cast<std::ptrdiff_t>(u.size()), out.end()), u);
}

// A tree far deeper than a recursing walk could follow is walked whole, and
// its only empty directory, the deepest, keeps its full text and host path.
TEST_F(DirReportTest, ATreeDeeperThanAnyStackIsWalkedWhole) {
  const std::size_t levels = testing::kDeepLevels;
  const testing::DeepChain chain(levels, "d", "leaf");
  // Maps C: to the chain's own base for this test, in place of the fixture's tree.
  const testing::ScopedDriveMap drive("C=" + chain.base());
  SearchView quiet;  // a mask per level, each as long as the path, is not kept
  session_.SetView(&quiet);
  const DirReportTotals totals = Run("C:\\deep", true);
  // Equal to levels, without the start directory. Each directory but the leaf has a subdirectory,
  // which leaves a single empty one.
  EXPECT_EQ(totals.directories, levels);
  EXPECT_EQ(totals.empty, 1u);
  const std::string leaf = testing::DeepChain::Below("C:\\deep", levels, "d", "leaf", '\\');
  const Lines out = Output();
  EXPECT_EQ(Lines(out.begin() + 3, out.end()),
            (Lines{"Get all Empty Directories (empty or Files with Size 0 only)", "within below Directory...",
                   "    C:\\deep", "Total Empty Dirs within C:\\deep        1", leaf, "E M P T Y  Directory!",
                   FilesLine(0)}));
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(session_.output.HostPathOf(7), testing::DeepChain::Below(chain.base() + "/deep", levels, "d", "leaf", '/'));
  EXPECT_TRUE(desktop_.errors().empty());
}

// Covers the start that a user triggers, where the directory is checked first and a refusal leaves
// the search state at 0 with one error for each attempt.
TEST_F(DirReportTest, RunCommandChecksTheDirectoryAndRunsInItsThread) {
  EXPECT_EQ(StartDirReport(session_, tools_, "C:\\missing", false), StartResult::Refused);
  EXPECT_EQ(StartDirReport(session_, tools_, " ", false), StartResult::Refused);  // not the current directory
  EXPECT_EQ(desktop_.errors(), (Lines{"Unable to change to directory C:\\missing ! Reason: Path not found.",
                                      "Please give a directory (with its drive)."}));
  EXPECT_EQ(session_.state.iSearchState, 0);

  Put(tree_, "c/w/f", "");
  session_.state.stop.sDirSizeErr = 1;  // left from an earlier Stop: the start clears it
  ASSERT_EQ(StartDirReport(session_, tools_, "c:\\W", true), StartResult::Started);
  // The report runs in its own thread, so the output may be read only after this wait.
  WaitForSearch(session_);
  const Lines out = Output();
  ASSERT_FALSE(out.empty());
  // This line can come only from a walk that really ran: w holds one empty file and no
  // subdirectory. Had the old stop flag survived the start, the walk would have ended early.
  EXPECT_EQ(out.back(), "E M P T Y  Directory containing 0-Byte Size Files!");
  EXPECT_EQ(out[5], "    C:\\w");  // shown in the case the disk has
}

}  // namespace
}  // namespace vyx
