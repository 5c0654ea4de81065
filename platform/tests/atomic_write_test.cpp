/*
 * Replaces files through the whole-file write functions and checks that a reader finds either the
 * complete new contents or the untouched old ones. The tests build their files in the fixture's
 * temporary tree, run a write, then compare the returned code, the contents, the mode and the
 * directory listing, where a leftover temporary file would show up as an extra name. Failures are
 * brought about in several ways: paths and permissions that refuse the write, a callback that
 * gives up, a file size limit set in a forked child, and a hook that makes one chosen step report
 * an errno. The hook test runs CopyFile too and expects the same codes from it.
 */
#include "platform/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/file_copy.h"
#include "platform/tests/temp_tree.h"
#include "platform/write_faults.h"

namespace vyx {
namespace {

using testing::TempTree;

// GoogleTest builds a new fixture object for each test, so each one begins with its own tree. The
// exact listings compared below depend on that.
class AtomicWriteTest : public ::testing::Test {
 protected:
  TempTree tree_;
};

TEST_F(AtomicWriteTest, ReplacesContentsAndKeepsModeOwnerAndAttributes) {
  tree_.Write("config", "old contents", 0640);
  const std::string value = "0x22";
  // The attribute is stored as four bytes without a terminator, and the file system under the tree
  // must accept user attributes or the test stops here.
  ASSERT_EQ(setxattr(tree_.Path("config").c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
  struct stat before {};
  ASSERT_EQ(stat(tree_.Path("config").c_str(), &before), 0);

  ASSERT_EQ(WriteFileAtomically(tree_.Path("config"), "new contents\n"), NO_ERROR);
  EXPECT_EQ(tree_.Read("config"), "new contents\n");
  EXPECT_EQ(tree_.Mode("config"), 0640u);
  struct stat after {};
  ASSERT_EQ(stat(tree_.Path("config").c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // Zero-filled because getxattr adds no terminator. The four bytes read are followed by zeros,
  // which lets the string comparison below end correctly.
  char stored[16] = {};
  EXPECT_EQ(getxattr(tree_.Path("config").c_str(), "user.DOSATTRIB", stored, sizeof stored), 4);
  EXPECT_STREQ(stored, "0x22");
  EXPECT_EQ(tree_.List(), std::vector<std::string>{"config"}) << "no temporary file left";
}

TEST_F(AtomicWriteTest, CreatesANewFileWithTheUsualMode) {
  // The mask is fixed so that the expected mode does not depend on the caller's environment: 0666
  // without the bits of 022 is 0644. It belongs to the whole process, so it is put back before the
  // first assertion that could leave the test.
  const mode_t old_mask = umask(022);
  // The explicit length keeps the zero byte inside the text; without it the string would end after
  // "a".
  const APIRET rc = WriteFileAtomically(tree_.Path("fresh"), std::string("a\0b", 3));
  umask(old_mask);
  ASSERT_EQ(rc, NO_ERROR);
  EXPECT_EQ(tree_.Read("fresh"), std::string("a\0b", 3));
  EXPECT_EQ(tree_.Mode("fresh"), 0644u);
}

TEST_F(AtomicWriteTest, OwnerOnlyTextIsTheWritersAloneWhateverItReplaces) {
  // No umask narrows a new file, and no replaced file lends its mode.
  const mode_t old_mask = umask(0);
  struct Case {
    const char* name;
    mode_t existing;  // 0: no file before
  };
  for (const Case& c : {Case{"new file", 0}, Case{"readable by all", 0644}, Case{"writable by all", 0666}}) {
    // Each case sets up its own starting state. Removing a file that does not exist is no error,
    // which covers the first round.
    std::filesystem::remove(tree_.Path("secret"));
    if (c.existing != 0) tree_.Write("secret", "old", c.existing);
    EXPECT_EQ(WriteOwnerOnlyFileAtomically(tree_.Path("secret"), "TOKEN=1\n"), NO_ERROR) << c.name;
    EXPECT_EQ(tree_.Read("secret"), "TOKEN=1\n") << c.name;
    EXPECT_EQ(tree_.Mode("secret"), 0600u) << c.name;
  }
  umask(old_mask);
  // The link leads to a device rather than a regular file. The write must be refused and the link
  // must stay, so the listing holds it beside the "secret" left by the last case.
  tree_.Symlink("/dev/null", "device");
  EXPECT_EQ(WriteOwnerOnlyFileAtomically(tree_.Path("device"), "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"device", "secret"}));
}

TEST_F(AtomicWriteTest, FollowsALinkAndLeavesItALink) {
  tree_.MakeDir("real");
  tree_.Write("real/file", "old");
  tree_.Symlink("real/file", "link");
  // Two links in a row: link-to-link leads to link, which leads to real/file. The new text must
  // arrive at the end of the chain.
  tree_.Symlink("link", "link-to-link");
  ASSERT_EQ(WriteFileAtomically(tree_.Path("link-to-link"), "new"), NO_ERROR);
  EXPECT_EQ(tree_.Read("real/file"), "new");
  struct stat st {};
  // lstat describes the link itself, where stat would follow it and report the regular file behind
  // it.
  ASSERT_EQ(lstat(tree_.Path("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(tree_.List("real"), std::vector<std::string>{"file"});
}

TEST_F(AtomicWriteTest, FailuresLeaveTheOriginalUntouched) {
  tree_.Write("file", "original");
  tree_.Write("readonly", "original", 0444);
  tree_.MakeDir("dir");
  // Each link names the other, so following either one never reaches a file. A link can be made
  // before its target exists, which allows the first of the two.
  tree_.Symlink("loop-b", "loop-a");
  tree_.Symlink("loop-a", "loop-b");
  struct Case {
    const char* name;
    std::string path;
    APIRET expected;
  };
  // The read-only case is refused by the file's own mode, although a rename asks only for write
  // permission on the directory. This test has no skip for the superuser, so the refusal is
  // expected whoever runs it.
  const Case cases[] = {
      {"parent is a file", tree_.Path("file/child"), ERROR_PATH_NOT_FOUND},
      {"parent is missing", tree_.Path("none/child"), ERROR_PATH_NOT_FOUND},
      {"read-only original", tree_.Path("readonly"), ERROR_ACCESS_DENIED},
      {"a directory", tree_.Path("dir"), ERROR_ACCESS_DENIED},
      {"a loop of links", tree_.Path("loop-a"), ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteFileAtomically(c.path, "replacement"), c.expected) << c.name;
  EXPECT_EQ(tree_.Read("file"), "original");
  EXPECT_EQ(tree_.Read("readonly"), "original");
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"dir", "file", "loop-a", "loop-b", "readonly"}));
}

// Written piece by piece: the pieces make the new file; a failing writer
// leaves the original and no temporary file.
TEST_F(AtomicWriteTest, WrittenInPiecesOrNotAtAll) {
  tree_.Write("file", "original");
  // Stops at the first piece that fails and hands its code back, so the caller learns why the file
  // was not replaced.
  const auto pieces = [](TempFile& file) {
    for (const char* piece : {"one\n", "two\n", "three\n"}) {
      if (const APIRET rc = file.Write(piece); rc != NO_ERROR) return rc;
    }
    return NO_ERROR;
  };
  EXPECT_EQ(WriteFileAtomically(tree_.Path("file"), pieces), NO_ERROR);
  EXPECT_EQ(tree_.Read("file"), "one\ntwo\nthree\n");
  // Some text is already written when this callback reports failure. Its code must come back
  // unchanged and the half-written text must not reach the target.
  const auto failing = [](TempFile& file) {
    (void)file.Write("half");
    return ERROR_DISK_FULL;
  };
  EXPECT_EQ(WriteFileAtomically(tree_.Path("file"), failing), ERROR_DISK_FULL);
  EXPECT_EQ(tree_.Read("file"), "one\ntwo\nthree\n");
  EXPECT_EQ(tree_.List(), std::vector<std::string>{"file"});
}

TEST_F(AtomicWriteTest, ADirectoryWithoutWritePermissionKeepsTheOriginal) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  tree_.MakeDir("locked");
  tree_.Write("locked/file", "original");
  // Mode 0555 still allows listing and reading, but no entry can be added or renamed. The file
  // itself stays writable, so the refusal comes from the directory alone.
  ASSERT_EQ(chmod(tree_.Path("locked").c_str(), 0555), 0);
  EXPECT_EQ(WriteFileAtomically(tree_.Path("locked/file"), "replacement"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(tree_.Read("locked/file"), "original");
  EXPECT_EQ(tree_.List("locked"), std::vector<std::string>{"file"});
}

TEST_F(AtomicWriteTest, AWriteCutShortLeavesTheOriginalByteIdentical) {
  std::string original;
  // The cast keeps the low eight bits, so the pattern wraps: i = 37 gives 259, stored as 3. As 7
  // is odd, all 256 byte values occur, zero and line ends among them.
  for (int i = 0; i < 4096; ++i) original += static_cast<char>(i * 7);
  tree_.Write("victim", original);
  // One MiB, sixteen times the 64 KiB limit set in the child, so the write is sure to run into it.
  const std::string replacement(1 << 20, 'R');

  // The file size limit makes the write fail partway, as a full disk would.
  // It is set in a child so this process keeps its limits.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // code under test can handle.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit leaves without running destructors or exit handlers, so the cleanup of the tree stays
    // with the parent. Only the low eight bits of the result reach waitpid, which is enough for
    // the code expected here.
    _exit(static_cast<int>(WriteFileAtomically(tree_.Path("victim"), replacement)));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(static_cast<APIRET>(WEXITSTATUS(status)), ERROR_DISK_FULL);
  EXPECT_EQ(tree_.Read("victim"), original);
  EXPECT_EQ(tree_.List(), std::vector<std::string>{"victim"}) << "the temporary file is removed";
}

TEST_F(AtomicWriteTest, AFaultAtAnyStepLeavesTheTargetAsItWas) {
  // Each step of the write and of a copy fails in turn, as a full disk, a
  // directory that takes no new file, a failed flush or a failed rename
  // would, whoever runs the test.
  const struct {
    const char* name;
    WriteStep step;
    int err;
    APIRET expected;
  } cases[] = {
      {"directory takes no new file", WriteStep::CreateTemp, EACCES, ERROR_ACCESS_DENIED},
      {"read-only file system", WriteStep::CreateTemp, EROFS, ERROR_WRITE_PROTECT},
      {"disk full while writing", WriteStep::Write, ENOSPC, ERROR_DISK_FULL},
      {"flush fails", WriteStep::Sync, EIO, ERROR_WRITE_FAULT},
      {"rename fails", WriteStep::Rename, EXDEV, ERROR_NOT_SAME_DEVICE},
  };
  tree_.Write("source", "new contents");
  for (const auto& c : cases) {
    tree_.Write("target", "old contents");
    std::vector<WriteStep> seen;
    // The hook stays in force until the end of the loop body. It records each step it is asked
    // about and returns an errno for the chosen one, or 0 to let the step go ahead.
    ScopedWriteFault fault([&](WriteStep step, std::string_view) {
      seen.push_back(step);
      return step == c.step ? c.err : 0;
    });
    EXPECT_EQ(WriteFileAtomically(tree_.Path("target"), "new contents"), c.expected) << c.name;
    EXPECT_EQ(tree_.Read("target"), "old contents") << c.name;
    EXPECT_EQ(CopyFile(tree_.Path("source"), tree_.Path("target"), CopyMode::ReplaceExisting), c.expected) << c.name;
    EXPECT_EQ(tree_.Read("target"), "old contents") << c.name;
    // This copy has no existing target, so a failure must leave no "fresh" behind at all; the
    // listing below checks it.
    EXPECT_EQ(CopyFile(tree_.Path("source"), tree_.Path("fresh"), CopyMode::KeepExisting), c.expected) << c.name;
    EXPECT_EQ(tree_.List(), (std::vector<std::string>{"source", "target"})) << c.name << ": nothing else left";
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.step), seen.end()) << c.name << ": the step was reached";
  }
  // Without the hook the same calls succeed.
  EXPECT_EQ(WriteFileAtomically(tree_.Path("target"), "new contents"), NO_ERROR);
  EXPECT_EQ(tree_.Read("target"), "new contents");
}

}  // namespace
}  // namespace vyx
