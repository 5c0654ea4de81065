// The directory deleter over fixture trees: the whole report of a run,
// links that must be removed as links, protected and unreadable entries (as
// an ordinary user, and with the immutable flag as root), a directory
// swapped for a link during the run, file systems mounted inside the tree,
// the refusal of drive roots and a declined confirmation.
#include "dirtools/dir_deleter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dirtools/tests/tool_test_support.h"
#include "dirtools/tree_removal.h"
#include "platform/current_dir.h"
#include "platform/recording_desktop.h"
#include "platform/tests/capture_output.h"
#include "platform/tests/temp_tree.h"
#include <sys/wait.h>
#include "records/tool_activity.h"

namespace vyx {
namespace {

using testing::Lines;
using testing::Put;
using testing::TempTree;

long FlagsOf(const std::string& path) {
  long flags = 0;
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd || ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) return 0;
  return flags;
}

constexpr const char* kQuestion = "Do you want to remove all directories and files contained in ";

class DirDeleterTest : public ::testing::Test {
 protected:
  DirDeleterTest() : drives_("C=" + tree_.Path("c") + ";D=" + tree_.Path("c/sub") + ";E=/") {
    testing::PrepareSession(session_, view_);
    tree_.MakeDir("c/sub");
  }

  DelDirTotals Run(const std::string& typed, Answer answer = Answer::Ok) {
    desktop_.Clear();
    desktop_.QueueAnswer(answer);
    session_.state.stop.ClearAll();  // as the Run command does
    const std::optional<ToolDirectory> dir = CheckToolDirectory(typed);
    EXPECT_TRUE(dir.has_value()) << typed;
    return dir ? RunDirDeleter(session_, tools_, *dir) : DelDirTotals{};
  }
  Lines Output() const { return session_.output.LinesFrom(0); }
  bool Has(const std::string& line) const {
    const Lines out = Output();
    return std::find(out.begin(), out.end(), line) != out.end();
  }

  TempTree tree_;
  testing::ScopedDriveMap drives_;
  RecordingDesktop desktop_;
  testing::RecordingView view_;
  SearchSession session_;
  ToolActivity tools_;
};

TEST_F(DirDeleterTest, RemovesTheTreeAndReportsEachFileAndDirectory) {
  Put(tree_, "c/victim/one.txt", "1");
  Put(tree_, "c/victim/inner/two.txt", "2");
  const DelDirTotals totals = Run("C:\\victim");

  Lines inner = {"Removed files in dir C:\\victim\\inner\\:", "C:\\victim\\inner\\two.txt", "Removed directory:",
                 "C:\\victim\\inner ", "Number of Files:  1"};
  Lines one = {"Removed files in dir C:\\victim\\:", "C:\\victim\\one.txt"};
  Lines expected = {testing::kTitle,
                    testing::kStart,
                    testing::kEnd,
                    "Remove all directories and files in:",
                    "    C:\\victim",
                    "Report...",
                    "Total removed directories:         2",
                    "Total not removed directories:     0",
                    "Total deleted files:               2",
                    "Total not deleted files:           0"};
  const Lines out = Output();
  // The entries of victim come in its listing order, which is gone with it:
  // either its file or its subdirectory is removed first.
  const bool file_first = out.size() > 10 && out[10] == one[0];
  for (const Lines& part : file_first ? std::vector<Lines>{one, inner} : std::vector<Lines>{inner, one}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }
  expected.insert(expected.end(), {"Removed directory:", "C:\\victim ", "Number of Files:  1"});
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(tree_.Exists("c/victim"));
  EXPECT_EQ(desktop_.questions(), Lines{std::string(kQuestion) + "C:\\victim?"});
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(totals.removed_directories, 2u);
  EXPECT_EQ(view_.labels, Lines{"Del. Files:|Del. Dirs :"});
  EXPECT_STREQ(session_.state.pszCmdMakerText.load(), kCmdMakerFilesDirs);
  EXPECT_EQ(CurrentDirectory('C'), std::optional<std::string>("C:\\"));
  // The lines name files and directories that are gone: none keeps a host path.
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FALSE(session_.output.HostPathOf(i).has_value()) << out[i];
}

// The case of the issue: links to a directory and a file outside the tree,
// a read-only file and an unreadable subdirectory, run as an ordinary user
// (owner of all of it, outside targets included) so that permissions hold.
TEST_F(DirDeleterTest, LinksGoAsLinksProtectedFilesGoUnreadableDirectoriesStayAndAreReported) {
  Put(tree_, "outside/dir/keep.txt", "outside directory's file");
  Put(tree_, "outside/file.txt", "outside file");
  Put(tree_, "c/victim/plain.txt", "p");
  Put(tree_, "c/victim/sub/x.txt", "x");
  Put(tree_, "c/victim/ro/locked.txt", "read-only", 0444);
  Put(tree_, "c/victim/secret/inner.txt", "unreadable");
  tree_.Symlink(tree_.Path("outside/dir"), "c/victim/link-dir");
  tree_.Symlink(tree_.Path("outside/file.txt"), "c/victim/link-file");
  testing::GiveToNobody(tree_.root());
  chmod(tree_.Path("c/victim/ro").c_str(), 0555);  // a read-only directory keeps its entries
  chmod(tree_.Path("c/victim/secret").c_str(), 0);

  const std::string result = testing::RunAsNobody([this] {
    const DelDirTotals t = Run("C:\\victim");
    return testing::Encode({testing::Encode(desktop_.errors()), testing::Encode(Output()),
                            testing::Encode({std::to_string(t.removed_directories), std::to_string(t.directories_not_removed),
                                             std::to_string(t.deleted_files), std::to_string(t.files_not_deleted)})});
  });
  const Lines parts = testing::Decode(result);
  ASSERT_EQ(parts.size(), 3u);
  const Lines errors = testing::Decode(parts[0]);
  const Lines out = testing::Decode(parts[1]);
  EXPECT_EQ(testing::Decode(parts[2]), (Lines{"2", "2", "5", "0"}));

  EXPECT_EQ(tree_.Read("outside/dir/keep.txt"), "outside directory's file");
  EXPECT_EQ(tree_.Read("outside/file.txt"), "outside file");
  EXPECT_EQ(tree_.List("c/victim"), Lines{"secret"});
  chmod(tree_.Path("c/victim/secret").c_str(), 0700);
  EXPECT_EQ(tree_.List("c/victim/secret"), Lines{"inner.txt"});

  EXPECT_EQ(errors, (Lines{"Path C:\\victim\\secret doesn't exist on drive C:!\nVYX V7.5c will continue without any "
                           "further Messages.\nDosFindFirst error=5",
                           "Can't remove Directory C:\\victim\\secret!", "Can't remove Directory C:\\victim!"}));
  for (const char* line : {"C:\\victim\\ro\\locked.txt", "C:\\victim\\link-dir", "C:\\victim\\link-file",
                           "---> C:\\victim\\secret ", "---> C:\\victim ", "Total not removed directories:     2"}) {
    EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << line;
  }
}

TEST_F(DirDeleterTest, AnImmutableFileIsFreedOfItsFlagAndRemovedAsRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "setting the immutable flag needs root";
  Put(tree_, "c/victim/frozen.txt", "frozen");
  if (testing::CaptureOutput({"chattr", "+i", tree_.Path("c/victim/frozen.txt")}).status != 0) {
    GTEST_SKIP() << "this file system keeps no immutable flag";
  }
  ASSERT_NE(unlink(tree_.Path("c/victim/frozen.txt").c_str()), 0);  // it really resists
  const DelDirTotals totals = Run("C:\\victim");
  EXPECT_EQ(totals.deleted_files, 1u);
  EXPECT_EQ(totals.files_not_deleted, 0u);
  EXPECT_FALSE(tree_.Exists("c/victim"));
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(DirDeleterTest, ADirectorySwappedForALinkDuringTheRunIsNotFollowed) {
  Put(tree_, "outside/precious.txt", "keep me");
  Put(tree_, "c/victim/sub/file.txt", "f");
  view_.on_mask = [this](std::string_view mask) {
    if (mask != "C:\\victim\\sub\\*.*") return;
    std::rename(tree_.Path("c/victim/sub").c_str(), tree_.Path("c/moved").c_str());
    tree_.Symlink(tree_.Path("outside"), "c/victim/sub");
  };
  Run("C:\\victim");
  EXPECT_EQ(tree_.Read("outside/precious.txt"), "keep me");
  EXPECT_EQ(tree_.Read("c/moved/file.txt"), "f");
  EXPECT_TRUE(Has("---> C:\\victim\\sub "));
  EXPECT_TRUE(Has("---> C:\\victim "));
}

// Only "." and ".." are special: every other name beginning with "." is an
// entry like any other, and the tree goes whole.
TEST_F(DirDeleterTest, DotNamesAreRemovedLikeAnyOther) {
  Put(tree_, "c/victim/.git/objects/pack", "k");
  Put(tree_, "c/victim/.dotfile", "d");
  Put(tree_, "c/victim/gone.txt", "g");
  const DelDirTotals totals = Run("C:\\victim");
  EXPECT_FALSE(tree_.Exists("c/victim"));
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(totals.removed_directories, 3u);
  EXPECT_EQ(totals.deleted_files, 3u);
  EXPECT_FALSE(totals.failed);
  EXPECT_TRUE(Has("C:\\victim\\.git\\objects\\pack"));
  EXPECT_TRUE(Has("C:\\victim\\.git "));
}

// A file hard-linked into the tree shares its inode (mode and flags) with
// its name outside: that protection is never lifted. Where the directory
// lets the name go it goes; where the inode itself refuses (immutable),
// the name stays and the run fails.
TEST_F(DirDeleterTest, AFileLinkedFromOutsideKeepsItsProtection) {
  {
    SCOPED_TRACE("read-only, in a read-only directory, as an ordinary user");
    Put(tree_, "outside/cfg.txt", "config", 0444);
    tree_.MakeDir("c/victim/ro");
    ASSERT_EQ(link(tree_.Path("outside/cfg.txt").c_str(), tree_.Path("c/victim/ro/cfg-link").c_str()), 0);
    testing::GiveToNobody(tree_.root());
    chmod(tree_.Path("c/victim/ro").c_str(), 0555);
    const std::string result = testing::RunAsNobody([this] { return Run("C:\\victim").failed ? "failed" : "done"; });
    EXPECT_EQ(result, "done");
    EXPECT_FALSE(tree_.Exists("c/victim"));
    EXPECT_EQ(tree_.Mode("outside/cfg.txt"), 0444u);
    EXPECT_EQ(tree_.Read("outside/cfg.txt"), "config");
  }
  {
    SCOPED_TRACE("immutable, as root");
    if (geteuid() != 0) GTEST_SKIP() << "setting the immutable flag needs root";
    Put(tree_, "outside/frozen.txt", "frozen", 0640);
    Put(tree_, "c/victim/plain.txt", "p");
    ASSERT_EQ(link(tree_.Path("outside/frozen.txt").c_str(), tree_.Path("c/victim/frozen-link").c_str()), 0);
    if (testing::CaptureOutput({"chattr", "+i", tree_.Path("outside/frozen.txt")}).status != 0) {
      GTEST_SKIP() << "this file system keeps no immutable flag";
    }
    const DelDirTotals totals = Run("C:\\victim");
    const bool still_immutable = FlagsOf(tree_.Path("outside/frozen.txt")) & FS_IMMUTABLE_FL;
    (void)testing::CaptureOutput({"chattr", "-i", tree_.Path("outside/frozen.txt")});  // so that the tree can go
    EXPECT_TRUE(still_immutable);
    EXPECT_EQ(tree_.Mode("outside/frozen.txt"), 0640u);
    EXPECT_EQ(tree_.List("c/victim"), Lines{"frozen-link"});
    EXPECT_EQ(totals.deleted_files, 1u);
    EXPECT_EQ(totals.files_not_deleted, 1u);
    EXPECT_EQ(totals.directories_not_removed, 1u);
    EXPECT_TRUE(totals.failed);
    EXPECT_EQ(desktop_.errors(), (Lines{"DosDelete Error  5 on file C:\\victim\\frozen-link!",
                                        "Can't remove Directory C:\\victim!"}));
  }
}

// The directory is resolved before the question and removed only through
// what was resolved. A path that no longer leads there when the question
// is answered (a parent swapped for a link to elsewhere, the directory
// itself swapped for another) removes nothing at all, and the run fails.
TEST_F(DirDeleterTest, APathSwappedWhileTheQuestionWaitsRemovesNothing) {
  struct Case {
    const char* name;
    std::function<void(TempTree&)> swap;
    const char* kept;  // where the named directory's file is afterwards
  };
  const std::vector<Case> cases = {
      {"a parent swapped for a link to elsewhere",
       [](TempTree& t) {
         ASSERT_EQ(std::rename(t.Path("c/race").c_str(), t.Path("c/moved").c_str()), 0);
         t.Symlink(t.Path("outside/race"), "c/race");
       },
       "c/moved/victim/file.txt"},
      {"the directory swapped for another",
       [](TempTree& t) {
         ASSERT_EQ(std::rename(t.Path("c/race/victim").c_str(), t.Path("c/race/old").c_str()), 0);
         Put(t, "c/race/victim/new.txt", "new");
       },
       "c/race/old/file.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(tree_, "outside/race/victim/precious.txt", "keep me");
    Put(tree_, "c/race/victim/file.txt", "f");
    desktop_.OnAsk([&](std::string_view) { c.swap(tree_); });
    const DelDirTotals totals = Run("C:\\race\\victim");
    desktop_.OnAsk(nullptr);
    EXPECT_EQ(tree_.Read("outside/race/victim/precious.txt"), "keep me");
    EXPECT_EQ(tree_.Read(c.kept), "f");
    EXPECT_TRUE(totals.failed);
    EXPECT_EQ(totals.removed_directories + totals.deleted_files, 0u);
    EXPECT_EQ(desktop_.errors(), Lines{"Directory C:\\race\\victim was moved or replaced while the question was open. "
                                       "Nothing is removed."});
    EXPECT_EQ(Output(), (Lines{testing::kTitle, testing::kStart, testing::kEnd}));
    (void)testing::CaptureOutput(
        {"rm", "-rf", "--", tree_.Path("c/race"), tree_.Path("c/moved"), tree_.Path("outside")});
    testing::PrepareSession(session_, view_);
  }
}

// A tree far deeper than a recursing removal could follow is removed
// whole, each directory after everything in it.
TEST_F(DirDeleterTest, ATreeDeeperThanAnyStackIsRemovedWhole) {
  const std::size_t levels = testing::kDeepLevels;
  const testing::DeepChain chain(levels, "d", "leaf");
  const UniqueFd parent(open(chain.base().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(parent.valid());
  const UniqueFd top_file(openat(parent.get(), "deep/top.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  ASSERT_TRUE(top_file.valid());
  struct Count final : RemovalObserver {
    void FileRemoved(const std::string&, const std::string&, bool) override { ++files; }
    void DirectoryRemoved(const std::string& text, uint64_t) override {
      if (removed++ == 0) first = text;
      last = text;
    }
    void FileNotRemoved(const std::string&, APIRET) override { ++failures; }
    void DirectoryNotRemoved(const std::string&, APIRET) override { ++failures; }
    void Unlistable(const std::string&, APIRET) override { ++failures; }
    uint64_t files = 0, removed = 0, failures = 0;
    std::string first, last;
  } count;
  const std::optional<MountId> mount = MountIdOf(parent.get());
  ASSERT_TRUE(mount.has_value());
  EXPECT_TRUE(RemoveTree(parent.get(), "deep", "C:\\deep", *mount, count));
  struct stat st {};
  EXPECT_NE(fstatat(parent.get(), "deep", &st, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_EQ(count.removed, levels + 1);
  EXPECT_EQ(count.files, 1u);
  EXPECT_EQ(count.failures, 0u);
  EXPECT_EQ(count.first, testing::DeepChain::Below("C:\\deep", levels, "d", "leaf", '\\'));
  EXPECT_EQ(count.last, "C:\\deep");
}

// The totals are grouped with the national thousands separator.
TEST_F(DirDeleterTest, CountsAreGroupedWithTheNationalSeparator) {
  for (const char* separator : {".", ","}) {
    SCOPED_TRACE(separator);
    LoadNationalSettings(NationalValues{"1", ".", "1", ":", separator});
    for (int i = 0; i < 1500; ++i) Put(tree_, "c/many/f" + std::to_string(i), "");
    Run("C:\\many");
    EXPECT_TRUE(Has(std::string("Total deleted files:               1") + separator + "500"));
    testing::PrepareSession(session_, view_);
  }
}

TEST_F(DirDeleterTest, DriveRootsAreRefusedWhateverLetterNamesThemAndNothingIsRemoved) {
  Put(tree_, "c/sub/inside.txt", "i");
  Put(tree_, "c/top.txt", "t");
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"C:\\", "C:\\"}, Case{"C:", "C:\\"}, Case{"C:\\sub", "C:\\sub"}, Case{"D:\\", "D:\\"}}) {
    SCOPED_TRACE(c.typed);
    const DelDirTotals totals = Run(c.typed);
    EXPECT_EQ(desktop_.questions(), Lines{std::string(kQuestion) + c.shown + "?"});
    EXPECT_EQ(desktop_.errors(), Lines{std::string("No crimes on hard disk! VYX V7.5c doesn't delete drive ") + c.shown});
    EXPECT_EQ(Output(), (Lines{testing::kTitle, testing::kStart, testing::kEnd}));
    EXPECT_EQ(totals.deleted_files, 0u);
    EXPECT_EQ(tree_.Read("c/sub/inside.txt"), "i");
    EXPECT_EQ(tree_.Read("c/top.txt"), "t");
    testing::PrepareSession(session_, view_);
  }
  // The host root, here drive E:, is refused too (declined as well, so that
  // nothing could go even if the refusal failed).
  Run("E:\\", Answer::Cancel);
  EXPECT_EQ(desktop_.errors(), Lines{"No crimes on hard disk! VYX V7.5c doesn't delete drive E:\\"});
  const int root = open("/", O_RDONLY | O_DIRECTORY);
  EXPECT_TRUE(IsDriveRootDirectory(root));
  close(root);
}

TEST_F(DirDeleterTest, ADeclinedQuestionRemovesNothingAndLeavesOnlyTheReportFrame) {
  tree_.MakeDir("c/empty");
  Run("C:\\empty", Answer::Cancel);
  EXPECT_TRUE(tree_.Exists("c/empty"));  // not even an empty directory goes
  EXPECT_EQ(Output(), (Lines{testing::kTitle, testing::kStart, testing::kEnd}));
  EXPECT_TRUE(desktop_.errors().empty());
}

// The directory is resolved from its drive's root without following any
// link: a link at its end or on the way (even one that stays on the drive)
// removes nothing, and the run fails.
TEST_F(DirDeleterTest, APathThroughALinkIsNotRemovedThroughIt) {
  Put(tree_, "c/real/inner/data.txt", "data");
  tree_.Symlink(tree_.Path("c/real"), "c/alias");
  struct Case {
    const char* typed;
    const char* error;
  };
  for (const Case& c :
       {Case{"C:\\alias", "C:\\alias is a symbolic link, not a directory. It is not removed."},
        Case{"C:\\alias\\inner", "Path C:\\alias\\inner leads through a symbolic link. It is not removed."}}) {
    SCOPED_TRACE(c.typed);
    const DelDirTotals totals = Run(c.typed);
    EXPECT_EQ(tree_.Read("c/real/inner/data.txt"), "data");
    EXPECT_TRUE(tree_.Exists("c/alias"));
    EXPECT_EQ(desktop_.errors(), Lines{c.error});
    EXPECT_TRUE(totals.failed);
  }
}

// A file system mounted inside the tree (and a bind mount of a directory
// of the same file system) is never entered: its contents stay and its
// mount point is reported. Needs a mount namespace of its own.
TEST_F(DirDeleterTest, MountsInsideTheTreeAreNeverEntered) {
  Put(tree_, "outside/bound/precious.txt", "bound");
  Put(tree_, "c/victim/plain.txt", "p");
  tree_.MakeDir("c/victim/mnt");
  tree_.MakeDir("c/victim/bind");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string result;
    const bool root = geteuid() == 0;
    if (unshare(root ? CLONE_NEWNS : (CLONE_NEWUSER | CLONE_NEWNS)) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", tree_.Path("c/victim/mnt").c_str(), "tmpfs", 0, "size=1m") != 0 ||
        mount(tree_.Path("outside/bound").c_str(), tree_.Path("c/victim/bind").c_str(), nullptr, MS_BIND, nullptr) !=
            0) {
      result = "SKIP";
    } else {
      Put(tree_, "c/victim/mnt/on-tmpfs.txt", "tmpfs");
      Run("C:\\victim");
      const Lines errors = desktop_.errors();
      // Named itself, a mount point is refused as well.
      const bool failed = Run("C:\\victim\\mnt").failed;
      result = testing::Encode({testing::Encode(errors), tree_.Read("c/victim/mnt/on-tmpfs.txt"),
                                tree_.Read("c/victim/bind/precious.txt"), testing::Encode(desktop_.errors()),
                                failed ? "failed" : "done"});
    }
    (void)!write(fds[1], result.data(), result.size());
    _exit(0);
  }
  close(fds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (result == "SKIP") GTEST_SKIP() << "no mount namespace can be made here";
  const Lines parts = testing::Decode(result);
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[1], "tmpfs");
  EXPECT_EQ(parts[2], "bound");
  EXPECT_EQ(testing::Decode(parts[3]),
            Lines{"Directory C:\\victim\\mnt is where another file system is mounted. It is not entered and not "
                  "removed."});
  EXPECT_EQ(parts[4], "failed");
  EXPECT_EQ(tree_.Read("outside/bound/precious.txt"), "bound");
  const Lines errors = testing::Decode(parts[0]);
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       "Directory C:\\victim\\mnt is where another file system is mounted. It is not entered and not "
                       "removed."),
            1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       "Directory C:\\victim\\bind is where another file system is mounted. It is not entered and not "
                       "removed."),
            1);
  EXPECT_FALSE(tree_.Exists("c/victim/plain.txt"));
}

}  // namespace
}  // namespace vyx
