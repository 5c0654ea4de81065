// The write-back never loses a file: failures at any step leave the
// original byte-identical, and links behave as documented.
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "search/tests/replacement_fixture.h"

namespace vyx {
namespace {

using text_testing::Lines;

// What a search run in a child process showed.
struct ChildRun {
  bool exited = false;
  std::vector<std::string> errors;
  Lines lines;
};

class WriteBackTest : public text_testing::ReplacementFixture {
 protected:
  // Searches C:\<relative> in a forked child after `prepare` ran there (to
  // change its limits or its user), and brings back its messages and its
  // output list. This process keeps its own limits and user.
  ChildRun SearchInChild(const std::string& relative, const std::function<void()>& prepare) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe";
      return {};
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      prepare();
      RecordingDesktop desktop;
      const Lines lines = Search(relative);
      // Entries end with NUL; one "\x01" entry separates the messages from the lines.
      std::string report;
      for (const std::string& e : desktop.errors()) report += e + '\0';
      report += std::string("\x01") + '\0';
      for (const std::string& l : lines) report += l + '\0';
      for (std::size_t done = 0; done < report.size();) {
        const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<std::size_t>(n);
      }
      _exit(0);
    }
    close(fds[1]);
    std::string report;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildRun run;
    run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    bool in_lines = false;
    for (std::size_t start = 0, end; (end = report.find('\0', start)) != std::string::npos; start = end + 1) {
      const std::string entry = report.substr(start, end - start);
      if (entry == "\x01") {
        in_lines = true;
      } else {
        (in_lines ? run.lines : run.errors).push_back(entry);
      }
    }
    return run;
  }

  // A file of `bytes` bytes of "cat " whose replacement by "cats " grows it
  // by a quarter.
  static std::string Cats(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "cat ";
    return text;
  }

  void ReplaceCatsWithoutAsking() {
    text_testing::ApplyStrings(session_, {{.text = "cat", .all = true, .replacement = "cats"}});
    session_.state.options.warn_on_replace_strings = 0;
    session_.state.options.display_found_line = 0;
  }
};

TEST_F(WriteBackTest, ADiskFullDuringTheWriteLeavesTheOriginalByteIdentical) {
  const std::string original = Cats(20'000);
  tree_.Write("c/big.txt", original);
  ReplaceCatsWithoutAsking();

  // The file size limit makes the write fail partway, as a full disk would.
  const ChildRun run = SearchInChild("big.txt", [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{24'000, 24'000};
    setrlimit(RLIMIT_FSIZE, &limit);
  });

  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.errors, std::vector<std::string>{"File Write Error: 112 file: C:\\big.txt"});
  ASSERT_GE(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[2], ReplacementLine("  -> cats", false));
  EXPECT_EQ(tree_.Read("c/big.txt"), original);
  EXPECT_EQ(tree_.List("c"), std::vector<std::string>{"big.txt"}) << "the temporary file is removed";
}

// Sets or clears the append-only flag of a directory: files may be made in
// it, but no name in it may be replaced or removed. False when the file
// system or the process's privileges do not allow it.
bool SetAppendOnly(const std::string& dir, bool on) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

TEST_F(WriteBackTest, AFailedRenameLeavesTheOriginalByteIdentical) {
  tree_.MakeDir("c/locked");
  const std::string original = Cats(100);
  tree_.Write("c/locked/f.txt", original);
  ReplaceCatsWithoutAsking();
  if (!SetAppendOnly(tree_.Path("c/locked"), true)) {
    GTEST_SKIP() << "the file system or the privileges allow no append-only directory";
  }
  RecordingDesktop desktop;
  const Lines lines = Search("locked/f.txt");
  SetAppendOnly(tree_.Path("c/locked"), false);

  EXPECT_EQ(desktop.errors(), std::vector<std::string>{"Can't write to file C:\\locked\\f.txt: \nacces denied."});
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], ReplacementLine("  -> cats", false));
  EXPECT_EQ(tree_.Read("c/locked/f.txt"), original);
}

TEST_F(WriteBackTest, AFileTheUserMayNotWriteStaysInAWritableDirectory) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file owned by another user: run as the superuser";
  // Everyone may make and rename files in c/; f.txt belongs to the
  // superuser and only it may write it. The search runs as "nobody".
  ASSERT_EQ(chmod(tree_.root().c_str(), 0755), 0);
  ASSERT_EQ(chmod(tree_.Path("c").c_str(), 0777), 0);
  const std::string original = Cats(100);
  tree_.Write("c/f.txt", original, 0644);
  ReplaceCatsWithoutAsking();

  const ChildRun run = SearchInChild("f.txt", [] {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(4);
  });

  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.errors, std::vector<std::string>{"Can't open file C:\\f.txt: \nacces denied."});
  ASSERT_GE(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[2], ReplacementLine("  -> cats", false));
  EXPECT_EQ(tree_.Read("c/f.txt"), original);
  struct stat st {};
  ASSERT_EQ(stat(tree_.Path("c/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "the file was not replaced by one of another owner";
}

TEST_F(WriteBackTest, ASymbolicLinkStaysALinkAndItsTargetChanges) {
  tree_.MakeDir("c/real");
  tree_.Write("c/real/target.txt", "cat", 0640);
  tree_.Symlink("real/target.txt", "c/link.txt");
  ReplaceCatsWithoutAsking();
  RecordingDesktop desktop;

  Search("link.txt");

  EXPECT_EQ(tree_.Read("c/real/target.txt"), "cats");
  EXPECT_EQ(tree_.Mode("c/real/target.txt"), 0640u);
  struct stat st {};
  ASSERT_EQ(lstat(tree_.Path("c/link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(tree_.List("c/real"), std::vector<std::string>{"target.txt"});
}

// Where a rename would give the file a new identity (more hard links, an
// owner the process cannot give back), the file is rewritten in place: every
// name sees the new text and the owner stays.
TEST_F(WriteBackTest, AHardLinkedFileKeepsItsLinksAndInode) {
  tree_.Write("c/f.txt", "cat");
  ASSERT_EQ(link(tree_.Path("c/f.txt").c_str(), tree_.Path("c/other.txt").c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(tree_.Path("c/f.txt").c_str(), &before), 0);
  ReplaceCatsWithoutAsking();
  RecordingDesktop desktop;

  Search("f.txt");

  EXPECT_EQ(tree_.Read("c/f.txt"), "cats");
  EXPECT_EQ(tree_.Read("c/other.txt"), "cats") << "the other name sees the same file";
  struct stat after {};
  ASSERT_EQ(stat(tree_.Path("c/f.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(tree_.List("c"), (std::vector<std::string>{"f.txt", "other.txt"})) << "no saved copy is left";
  EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(WriteBackTest, AWritableFileOfAnotherOwnerKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file owned by another user: run as the superuser";
  ASSERT_EQ(chmod(tree_.root().c_str(), 0755), 0);
  ASSERT_EQ(chmod(tree_.Path("c").c_str(), 0777), 0);
  tree_.Write("c/f.txt", Cats(100), 0666);
  ASSERT_EQ(chmod(tree_.Path("c/f.txt").c_str(), 0666), 0);
  ReplaceCatsWithoutAsking();

  const ChildRun run = SearchInChild("f.txt", [] {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(4);
  });

  ASSERT_TRUE(run.exited);
  EXPECT_TRUE(run.errors.empty());
  std::string expected;
  while (expected.size() < 125) expected += "cats ";
  EXPECT_EQ(tree_.Read("c/f.txt"), expected);
  struct stat st {};
  ASSERT_EQ(stat(tree_.Path("c/f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "still the superuser's file";
  EXPECT_EQ(st.st_mode & 07777, 0666u);
}

TEST_F(WriteBackTest, ExtendedAttributesTravelWithTheNewText) {
  tree_.Write("c/f.txt", "cat");
  const std::string path = tree_.Path("c/f.txt");
  if (setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0) GTEST_SKIP() << "no user extended attributes here";
  ReplaceCatsWithoutAsking();
  RecordingDesktop desktop;

  Search("f.txt");

  EXPECT_EQ(tree_.Read("c/f.txt"), "cats");
  char value[16] = {};
  EXPECT_EQ(getxattr(path.c_str(), "user.note", value, sizeof value), 4);
  EXPECT_EQ(std::string(value), "kept");
}

TEST_F(WriteBackTest, ALinkOutOfTheSearchedTreeIsNotWrittenThrough) {
  tree_.Write("outside.txt", "cat");
  tree_.Symlink("../outside.txt", "c/link.txt");
  ReplaceCatsWithoutAsking();
  RecordingDesktop desktop;

  const Lines lines = Search("link.txt");

  EXPECT_EQ(tree_.Read("outside.txt"), "cat");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], ReplacementLine("  -> cats", false));
}

// Another process appends while the replacement waits for its answer: the
// file is left as it is (with the appended text) and listed as not replaced.
TEST_F(WriteBackTest, AFileChangedSinceItWasLoadedIsLeftAsItIs) {
  tree_.Write("c/log.txt", "cat\n");
  text_testing::ApplyStrings(session_, {{.text = "cat", .all = true, .replacement = "cats"}});
  session_.state.options.warn_on_replace_strings = 1;
  session_.state.options.display_found_line = 0;
  RecordingDesktop desktop;
  desktop.QueueAnswer(Answer::Yes);
  const std::string path = tree_.Path("c/log.txt");
  desktop.OnAsk([&](std::string_view) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::fputs("appended line\n", f);
    std::fclose(f);
  });

  const Lines lines = Search("log.txt");

  EXPECT_EQ(tree_.Read("c/log.txt"), "cat\nappended line\n");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], ReplacementLine("  -> cats", false));
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{
      "File C:\\log.txt has been changed by another process meanwhile. Nothing has been replaced in it."});
}

// Text appended after the last check, right before the rename, lands in
// the old file: it is carried over to the new one.
TEST_F(WriteBackTest, TextAppendedRightBeforeTheRenameIsCarriedOver) {
  tree_.Write("c/log.txt", "cat\n");
  ReplaceCatsWithoutAsking();
  RecordingDesktop desktop;
  const std::string path = tree_.Path("c/log.txt");
  SetBeforeRenameHookForTests([&] {
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::fputs("late line\n", f);
    std::fclose(f);
  });

  Search("log.txt");
  SetBeforeRenameHookForTests({});

  EXPECT_EQ(tree_.Read("c/log.txt"), "cats\nlate line\n");
  EXPECT_TRUE(desktop.errors().empty());
}

// A file rewritten in place (it has a second link): text appended after the
// last check, right before the first write, stays behind the new text
// whether the text grows, keeps its size or shrinks.
TEST_F(WriteBackTest, TextAppendedRightBeforeAnInPlaceRewriteIsKept) {
  const struct {
    const char* name;
    std::string original, find, replacement, want;
  } cases[] = {
      {"growing", "cat\n", "cat", "cats", "cats\nlate line\n"},
      {"same size", "cat\n", "cat", "dog", "dog\nlate line\n"},
      {"shrinking", "a long cat line\n", "long cat", "c", "a c line\nlate line\n"},
      {"growing past the appended bytes", "cat\n", "cat", std::string(100, 'c'),
       std::string(100, 'c') + "\nlate line\n"},
  };
  const std::string path = tree_.Path("c/log.txt");
  SetBeforeInPlaceWriteHookForTests([&] {
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::fputs("late line\n", f);
    std::fclose(f);
  });
  for (const auto& c : cases) {
    std::remove(tree_.Path("c/other.txt").c_str());
    tree_.Write("c/log.txt", c.original);
    ASSERT_EQ(link(path.c_str(), tree_.Path("c/other.txt").c_str()), 0) << c.name;
    text_testing::ApplyStrings(session_, {{.text = c.find, .all = true, .replacement = c.replacement}});
    session_.state.options.warn_on_replace_strings = 0;
    session_.state.options.display_found_line = 0;
    RecordingDesktop desktop;

    Search("log.txt");

    EXPECT_EQ(tree_.Read("c/log.txt"), c.want) << c.name;
    EXPECT_EQ(tree_.Read("c/other.txt"), c.want) << c.name << ": the same inode";
    EXPECT_TRUE(desktop.errors().empty()) << c.name;
    EXPECT_EQ(tree_.List("c"), (std::vector<std::string>{"log.txt", "other.txt"})) << c.name;
  }
  SetBeforeInPlaceWriteHookForTests({});
}

// An in-place rewrite that fails partway puts the old bytes back, and what
// was appended meanwhile stays behind them.
TEST_F(WriteBackTest, AFailedInPlaceRewriteKeepsTextAppendedMeanwhile) {
  const std::string original = Cats(20'000);
  tree_.Write("c/big.txt", original);
  ASSERT_EQ(link(tree_.Path("c/big.txt").c_str(), tree_.Path("c/other.txt").c_str()), 0);
  ReplaceCatsWithoutAsking();
  const std::string path = tree_.Path("c/big.txt");
  SetBeforeInPlaceWriteHookForTests([&] {
    std::FILE* f = std::fopen(path.c_str(), "a");
    std::fputs("late line\n", f);
    std::fclose(f);
  });

  // The file size limit makes the growing write fail partway, as a full disk would.
  const ChildRun run = SearchInChild("big.txt", [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{24'000, 24'000};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  SetBeforeInPlaceWriteHookForTests({});

  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.errors, std::vector<std::string>{"File Write Error: 112 file: C:\\big.txt"});
  EXPECT_EQ(tree_.Read("c/big.txt"), original + "late line\n");
  EXPECT_EQ(tree_.List("c"), (std::vector<std::string>{"big.txt", "other.txt"})) << "the saved copy is removed";
}

}  // namespace
}  // namespace vyx
