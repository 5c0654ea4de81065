// The directory tools and the results folder from the console front end:
// --dir-report (--empty-only), --delete-dir with and without the go-ahead,
// --dirs-only and --fill-folder (--copies), run as a program over fixture
// trees mapped to drives. The report's two time lines are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/tests/run_vyxcli.h"
#include "platform/tests/capture_output.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;
using testing::CliRun;

// Returns what follows the three header lines; a last line without a line feed is not counted. An
// output without a full header gives a marker text and not an empty list, so a test that expects
// nothing after the header cannot pass on a run that printed nothing.
Lines AfterHeader(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (lines.size() < 3) return {"(no report header)"};
  return Lines(lines.begin() + 3, lines.end());
}

// The directory C:\proj holds two directories, one of them empty, and three entries that count as
// files: 5 bytes, 9 bytes and a symbolic link. The link leads to a file outside both drives, which
// shows whether a tool stops at the link or follows it.
class VyxcliDirToolsTest : public ::testing::Test {
 protected:
  VyxcliDirToolsTest() {
    // Results folders are made on D:, which is the tree's directory d; the --fill-folder tests
    // look for them there.
    tree_.Write("VYX.INI", "[VYX.0]\nFolderPath=D:\\\\\n");
    for (const char* dir : {"c/proj/src", "c/proj/empty", "d", "outside"}) tree_.MakeDir(dir);
    tree_.Write("c/proj/readme", "12345");
    tree_.Write("c/proj/src/main.c", "int main;");
    tree_.Write("outside/target.txt", "outside");
    tree_.Symlink(tree_.Path("outside/target.txt"), "c/proj/link");
    drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("d"));
  }

  // Runs with the fixture's profile. A test that needs another profile has to call RunVyxcli
  // itself, as the --fill-folder test does for a bad folder path.
  CliRun Run(const Lines& args) const {
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), args.begin(), args.end());
    return testing::RunVyxcli(all, tree_);
  }
  uint64_t Allocated(const std::string& rel) const {
    struct stat st {};
    lstat(tree_.Path(rel).c_str(), &st);
    return static_cast<uint64_t>(st.st_blocks) * 512;
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
};

TEST_F(VyxcliDirToolsTest, DirReportListsSizesOrEmptyDirectories) {
  const CliRun size = Run({"--dir-report", "C:\\proj"});
  EXPECT_EQ(size.status, 0);
  EXPECT_EQ(size.err, "");
  const Lines out = AfterHeader(size.out);
  ASSERT_GE(out.size(), 6u);
  // The size of a symbolic link is the length of its target text, and the report counts the link
  // as a file of that size. The total is therefore 5 + 9 = 14 plus this length.
  const uint64_t link_size = tree_.Path("outside/target.txt").size();
  EXPECT_EQ(out[0], "Get the Size of all Directories and Number of Files");
  EXPECT_EQ(out[2], "    C:\\proj");
  // The sum is set to the right in 15 columns: a total of 54 would follow 13 spaces. The padding
  // is worked out because the length of the temporary path is not fixed.
  EXPECT_EQ(out[3], "Total        3 Files having " + std::string(15 - std::to_string(14 + link_size).size(), ' ') +
                        std::to_string(14 + link_size) + " Bytes.");
  EXPECT_EQ(out[5], "Total Dirs within C:\\proj:        2");
  // The start directory itself is the last entry of the report, in its final five lines, and
  // counts src and empty as its two directories.
  EXPECT_EQ(Lines(out.end() - 5, out.end()).front(), "C:\\proj");
  EXPECT_EQ(out.back(), "having                     2 Directories");

  // Of the directories below C:\proj only the one without any entry is listed; src has a file with
  // contents.
  const CliRun empty = Run({"--dir-report", "C:\\proj", "--empty-only"});
  EXPECT_EQ(AfterHeader(empty.out),
            (Lines{"Get all Empty Directories (empty or Files with Size 0 only)", "within below Directory...",
                   "    C:\\proj", "Total Empty Dirs within C:\\proj        1", "C:\\proj\\empty",
                   "E M P T Y  Directory!", "Number of Files             "}));
  EXPECT_EQ(Run({"--dir-report", "C:\\nowhere"}).status, 2);
}

TEST_F(VyxcliDirToolsTest, DeleteDirRemovesOnlyWithYesAndNeverADriveRoot) {
  // The question is printed when it is answered by default; --no and
  // --quiet answer it silently.
  const std::string question = "VYX: ? Do you want to remove all directories and files contained in C:\\proj?\n";
  // Three ways to end up with a no. They differ in whether the question appears on standard error
  // and agree in everything else: status 1, nothing after the report header and the tree
  // untouched.
  for (const auto& [answer, err] : {std::pair{Lines{}, question}, std::pair{Lines{"--no"}, std::string()},
                                    std::pair{Lines{"--quiet"}, std::string()}}) {
    Lines args = {"--delete-dir", "C:\\proj"};
    args.insert(args.end(), answer.begin(), answer.end());
    const CliRun declined = Run(args);
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(declined.err, err);
    EXPECT_TRUE(AfterHeader(declined.out).empty());
    EXPECT_TRUE(tree_.Exists("c/proj/src/main.c"));
  }

  // Not even --yes lets a drive root go. The status is 2, an error, where a declined question
  // gives 1.
  const CliRun root = Run({"--delete-dir", "C:\\", "--yes"});
  EXPECT_EQ(root.status, 2);
  EXPECT_NE(root.err.find("VYX: No crimes on hard disk! VYX V7.5c doesn't delete drive C:\\\n"), std::string::npos);
  EXPECT_TRUE(tree_.Exists("c/proj/src/main.c"));

  // The counts include the start directory and the link: proj, src and empty make 3 directories;
  // readme, main.c and link make 3 files.
  const CliRun removed = Run({"--delete-dir", "C:\\proj", "--yes"});
  EXPECT_EQ(removed.status, 0);
  EXPECT_FALSE(tree_.Exists("c/proj"));
  // Deleting the link must not reach through it to the file it leads to.
  EXPECT_EQ(tree_.Read("outside/target.txt"), "outside");
  const Lines out = AfterHeader(removed.out);
  ASSERT_GE(out.size(), 7u);
  // Only the first seven lines after the header are fixed here; the report may go on after them.
  EXPECT_EQ(Lines(out.begin(), out.begin() + 7),
            (Lines{"Remove all directories and files in:", "    C:\\proj", "Report...",
                   "Total removed directories:         3", "Total not removed directories:     0",
                   "Total deleted files:               3", "Total not deleted files:           0"}));
}

// Whatever --delete-dir was to remove and did not is a failure: messages
// name it and the status is 2.
TEST_F(VyxcliDirToolsTest, DeleteDirThatLeavesAnythingFailsWithStatus2) {
  // The refusal concerns a link given as the start directory itself, where following it would
  // empty C:\proj. That tree must survive this half of the test, because the second half deletes
  // from it.
  tree_.Symlink(tree_.Path("c/proj"), "c/alias");
  const CliRun through_link = Run({"--delete-dir", "C:\\alias", "--yes"});
  EXPECT_EQ(through_link.status, 2);
  EXPECT_NE(through_link.err.find("VYX: C:\\alias is a symbolic link, not a directory. It is not removed.\n"),
            std::string::npos)
      << through_link.err;
  EXPECT_TRUE(tree_.Exists("c/proj/src/main.c"));

  // Something in the tree resists: as root an immutable file linked from
  // outside (whose flag is never lifted), otherwise an unreadable directory.
  const bool root = geteuid() == 0;
  // Permission bits do not hold root back, so as root the test needs an immutable file, which
  // nobody can unlink. The flag belongs to the file and not to a name: set through the outside
  // name, it also covers the hard link in src.
  if (root) {
    ASSERT_EQ(link(tree_.Path("outside/target.txt").c_str(), tree_.Path("c/proj/src/pinned").c_str()), 0);
    if (testing::CaptureOutput({"chattr", "+i", tree_.Path("outside/target.txt")}).status != 0) {
      GTEST_SKIP() << "this file system keeps no immutable flag";
    }
  } else {
    ASSERT_EQ(chmod(tree_.Path("c/proj/src").c_str(), 0), 0);
  }
  const CliRun left = Run({"--delete-dir", "C:\\proj", "--yes"});
  // The obstacle is lifted before the first check, so the tree can be cleaned up even if one of
  // the checks ends the test early.
  if (root) {
    (void)testing::CaptureOutput({"chattr", "-i", tree_.Path("outside/target.txt")});
  } else {
    chmod(tree_.Path("c/proj/src").c_str(), 0755);
  }
  EXPECT_EQ(left.status, 2);
  EXPECT_NE(left.err.find("VYX: Can't remove Directory C:\\proj!\n"), std::string::npos) << left.err;
  EXPECT_TRUE(tree_.Exists("c/proj/src"));
  // One entry that resists does not stop the run: what can be deleted is gone all the same.
  EXPECT_FALSE(tree_.Exists("c/proj/readme"));
  const Lines out = AfterHeader(left.out);
  // The two are src, which still has its contents, and proj, which cannot go while src is there.
  EXPECT_NE(std::find(out.begin(), out.end(), "Total not removed directories:     2"), out.end());
}

TEST_F(VyxcliDirToolsTest, DirsOnlyListsMatchingDirectories) {
  // Both proj and src contain an r and empty does not, so two of the three directories are listed.
  // The pattern is shown in upper case but matches the lower-case names.
  const CliRun run = Run({"--drive", "C", "--pattern", "*r*", "--dirs-only"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterHeader(run.out),
            (Lines{"       2 Directories found on Drive  C:", "search Subdirectories in Path:", "      Root!",
                   "Matching Dos-Pattern:", "      *R*", "Directories Matching Search Criteria:", "C:\\proj",
                   "C:\\proj\\src"}));
  // Without subdirectories only the start directory's own are listed.
  tree_.MakeDir("c/proj/src/sub");
  // The same start directory is given in two ways, by --drive and --path or as a host path. The
  // lists are equal, but the report shows the start as it was given: proj in one case, C:\proj in
  // the other. The new directory sub also matches s* but lies one level too deep.
  for (const Lines& start : {Lines{"--drive", "C", "--path", "proj"}, Lines{tree_.Path("c/proj")}}) {
    Lines args = start;
    args.insert(args.end(), {"--pattern", "s*", "--dirs-only", "--no-subdirs"});
    const CliRun flat = Run(args);
    EXPECT_EQ(flat.status, 0) << flat.err;
    const std::string where = start.size() == 1 ? "C:\\proj" : "proj";
    EXPECT_EQ(AfterHeader(flat.out),
              (Lines{"       1 Directory   found on Drive  C:", "Don't search Subdirectories in Path:", "      " + where,
                     "Matching Dos-Pattern:", "      S*", "Directories Matching Search Criteria:", "C:\\proj\\src"}));
  }
  // The counterpart without --no-subdirs: now sub is found, so its absence above is due to the
  // option and not to the pattern.
  const CliRun deep = Run({"--drive", "C", "--path", "proj", "--pattern", "s*", "--dirs-only"});
  EXPECT_EQ(AfterHeader(deep.out).back(), "C:\\proj\\src\\sub");
  // Options that do not fit together are refused: --dirs-only with a text search, and --empty-only
  // and --copies without the option that they modify.
  EXPECT_EQ(Run({"--dirs-only", "--text", "x"}).status, 2);
  EXPECT_EQ(Run({"--empty-only"}).status, 2);
  EXPECT_EQ(Run({"--copies"}).status, 2);
}

TEST_F(VyxcliDirToolsTest, FillFolderPutsLinksOrCopiesOfTheListedItemsIntoAFolder) {
  // The title found/today becomes the single folder name found-today, since a slash would make it
  // two directories.
  const CliRun links = Run({"--drive", "C", "--pattern", "*", "--fill-folder", "found/today"});
  EXPECT_EQ(links.status, 0);
  EXPECT_NE(links.err.find("VYX: Search results folder successfully created.\n"), std::string::npos);
  EXPECT_EQ(tree_.List("d/found-today"), (Lines{".vyx-folder", "link", "main.c", "readme"}));  // with its mark
  char target[4096];
  // readlink adds no zero byte at the end, so its result gives the length. A failed call gives an
  // empty text, which the comparison then reports.
  const ssize_t n = readlink(tree_.Path("d/found-today/main.c").c_str(), target, sizeof target);
  EXPECT_EQ(std::string(target, n > 0 ? static_cast<std::size_t>(n) : 0), tree_.Path("c/proj/src/main.c"));

  const CliRun copies = Run({"--drive", "C", "--pattern", "*.c", "--fill-folder", "copies", "--copies"});
  EXPECT_EQ(copies.status, 0);
  struct stat st {};
  // lstat looks at the entry itself; stat would follow a link and take it for a regular file too.
  ASSERT_EQ(lstat(tree_.Path("d/copies/main.c").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(tree_.Read("d/copies/main.c"), "int main;");

  // --quiet: a fill that went well says nothing.
  const CliRun quiet = Run({"--drive", "C", "--pattern", "*.c", "--fill-folder", "quiet", "--quiet"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_TRUE(tree_.Exists("d/quiet/main.c"));

  // A folder that cannot be made (its location is a file) is a failure,
  // said even with --quiet.
  tree_.Write("d/afile", "x");
  tree_.Write("file.ini", "[VYX.0]\nFolderPath=D:\\\\afile\n");
  // Called directly because Run would pass the fixture's own profile. Here the folder location is
  // the regular file d/afile, in which no directory can be made.
  const CliRun not_made = testing::RunVyxcli(
      {"--ini", tree_.Path("file.ini"), "--drive", "C", "--pattern", "*.c", "--fill-folder", "x", "--quiet"}, tree_);
  EXPECT_EQ(not_made.status, 2);
  EXPECT_EQ(not_made.err, "VYX: I can't open the search results folder.\n");

  // With nothing found the status is 1, as for a search without a result, and no empty folder is
  // left behind.
  const CliRun nothing = Run({"--drive", "C", "--pattern", "*.none", "--fill-folder", "none"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_NE(nothing.err.find("VYX: No Files in Output of last Search\n"), std::string::npos);
  EXPECT_FALSE(tree_.Exists("d/none"));
}

// Replacing the folder (the default) replaces only a folder the program
// made: a directory of the user's with the title's name, or the user's
// home as the folder location, keeps everything; the folder takes the next
// free name, and a second fill replaces that one.
TEST_F(VyxcliDirToolsTest, FillFolderNeverReplacesADirectoryItDidNotMake) {
  tree_.MakeDir("d/PDFs/sub");
  tree_.MakeDir("d/Documents");
  tree_.Write("d/PDFs/thesis.pdf", "thesis");
  tree_.Write("d/PDFs/sub/notes.txt", "notes");
  tree_.Write("d/Documents/letter.txt", "letter");
  // `taken` is the directory that already bears the title, and `kept` is what it must still list
  // after both runs.
  const struct {
    const char* title;
    std::string taken;
    Lines kept;
  } cases[] = {
      {"PDFs", "PDFs", {"sub", "thesis.pdf"}},
      {"Documents", "Documents", {"letter.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // The first run finds the title taken and makes "PDFs (2)". The second has to recognise that
    // folder as the program's own and fill it again; otherwise it would go on to "PDFs (3)", which
    // the end of the test rules out.
    for (int run = 0; run < 2; ++run) {
      const CliRun fill = Run({"--drive", "C", "--pattern", "*.c", "--fill-folder", c.title});
      EXPECT_EQ(fill.status, 0);
      EXPECT_NE(fill.err.find("VYX: Search results folder successfully created.\n\"" + c.taken +
                              "\" is left as it is (not made by VYX); the results folder is \"" + c.taken + " (2)\".\n"),
                std::string::npos)
          << fill.err;
      EXPECT_NE(fill.err.find("vyxcli: results folder " + tree_.Path("d/" + c.taken + " (2)") + "\n"), std::string::npos);
      EXPECT_EQ(tree_.List("d/" + c.taken), c.kept);
      EXPECT_EQ(tree_.List("d/" + c.taken + " (2)"), (Lines{".vyx-folder", "main.c"}));  // the second run replaced it
    }
  }
  // The listing above compares names alone, so the contents are read back too, including those of
  // the file one level down.
  EXPECT_EQ(tree_.Read("d/PDFs/sub/notes.txt"), "notes");
  EXPECT_EQ(tree_.Read("d/PDFs/thesis.pdf"), "thesis");
  EXPECT_FALSE(tree_.Exists("d/PDFs (3)"));
}

}  // namespace
}  // namespace vyx
