/*
 * Exercises opening, reading, writing, deleting, querying, copying and whole-file loading on real
 * files in a temporary directory. A test builds its starting state through the tree, calls the
 * platform functions, and then compares both the returned code and what is on disk. The second
 * half matters most for refused operations, which must leave existing files as they were.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/file_buffer.h"
#include "platform/file_copy.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;

class FilesTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so names such as "src" or "dir" can be
  // used again without one test seeing another's files.
  TempTree tree_;
};

TEST_F(FilesTest, WritesReadsSeeksAndSizesWith64BitOffsets) {
  const std::string path = tree_.Path("data.bin");
  {
    auto file = OpenFile(path, OpenMode::CreateOrReplace);
    ASSERT_TRUE(file) << file.error();
    ASSERT_EQ(WriteFile(*file, "hello world"), NO_ERROR);
    // Offset 6 is the "w" in the 11 bytes written. The read below asks for 16 bytes and gets the 5
    // that remain.
    EXPECT_EQ(SeekFile(*file, 6, SeekFrom::Begin), 6u);
    // Zero-filled, so the five bytes read are followed by a terminator, which EXPECT_STREQ needs.
    char word[16] = {};
    EXPECT_EQ(ReadFile(*file, word, sizeof word), 5u) << "short only at the end";
    EXPECT_STREQ(word, "world");

    // 6 GiB is 6,442,450,944, above the 32-bit limit of 4,294,967,296. A size or offset cut to 32
    // bits would come back as 2 GiB and fail the checks below.
    constexpr uint64_t kSixGiB = 6ull << 30;
    ASSERT_EQ(SetFileSize(*file, kSixGiB), NO_ERROR);
    EXPECT_EQ(SeekFile(*file, 0, SeekFrom::End), kSixGiB);
    EXPECT_EQ(SeekFile(*file, -1, SeekFrom::Current), kSixGiB - 1);
    const auto info = QueryFileInfo(*file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size, kSixGiB);
    EXPECT_EQ(info->attributes, FILE_ARCHIVED);
    // A query through an open handle leaves the name empty; a query by path fills it in, as a
    // later test shows.
    EXPECT_TRUE(info->name.empty());
    // Shrinking keeps the front of the file: 5 bytes of "hello world" leave "hello", and the 6 GiB
    // tail is gone.
    ASSERT_EQ(SetFileSize(*file, 5), NO_ERROR);
  }
  EXPECT_EQ(tree_.Read("data.bin"), "hello");

  auto again = OpenFile(path, OpenMode::CreateOrReplace);
  ASSERT_TRUE(again);
  EXPECT_EQ(tree_.Read("data.bin"), "") << "create-or-replace empties the file";
}

TEST_F(FilesTest, OpenReportsDesktopCodes) {
  tree_.MakeDir("dir");
  tree_.Write("file", "");
  struct Case {
    const char* name;
    std::string path;
    OpenMode mode;
    APIRET expected;
  };
  // The contents are read back at the end, to show that a refused CreateOrReplace did not empty
  // the file first.
  tree_.Write("readonly", "keep me", 0444);
  // The 300-character name is longer than the 255 bytes that common Linux file systems allow for
  // one path component, so it fails on length before existence matters.
  const Case cases[] = {
      {"read-only file replaced", tree_.Path("readonly"), OpenMode::CreateOrReplace, ERROR_ACCESS_DENIED},
      {"read-only file written", tree_.Path("readonly"), OpenMode::ReadWrite, ERROR_ACCESS_DENIED},
      {"missing file", tree_.Path("missing"), OpenMode::Read, ERROR_FILE_NOT_FOUND},
      {"missing directory", tree_.Path("nodir/file"), OpenMode::CreateOrReplace, ERROR_PATH_NOT_FOUND},
      {"file used as a directory", tree_.Path("file/x"), OpenMode::Read, ERROR_PATH_NOT_FOUND},
      {"directory opened for writing", tree_.Path("dir"), OpenMode::ReadWrite, ERROR_ACCESS_DENIED},
      {"name too long", tree_.Path(std::string(300, 'n')), OpenMode::Read, ERROR_FILENAME_EXCED_RANGE},
  };
  for (const Case& c : cases) {
    const auto file = OpenFile(c.path, c.mode);
    // ASSERT rather than EXPECT, because the next line reads error(), which has meaning only when
    // the open failed.
    ASSERT_FALSE(file) << c.name;
    EXPECT_EQ(file.error(), c.expected) << c.name;
  }
  EXPECT_EQ(tree_.Read("readonly"), "keep me");
  EXPECT_TRUE(OpenFile(tree_.Path("readonly"), OpenMode::Read)) << "reading is allowed";
}

TEST_F(FilesTest, DeletesAndCreatesDirectoriesAndFiles) {
  tree_.MakeDir("full/inner");
  tree_.Write("file", "");
  tree_.Symlink("full", "link");

  EXPECT_EQ(CreateDirectory(tree_.Path("new")), NO_ERROR);
  EXPECT_EQ(CreateDirectory(tree_.Path("new")), ERROR_FILE_EXISTS);
  EXPECT_EQ(CreateDirectory(tree_.Path("no/such")), ERROR_PATH_NOT_FOUND);

  EXPECT_EQ(DeleteDirectory(tree_.Path("full")), ERROR_DIR_NOT_EMPTY);
  EXPECT_EQ(DeleteDirectory(tree_.Path("missing")), ERROR_PATH_NOT_FOUND);
  // A file in place of the directory gives the path code, the same answer as a directory that is
  // missing.
  EXPECT_EQ(DeleteDirectory(tree_.Path("file")), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(DeleteDirectory(tree_.Path("new")), NO_ERROR);

  EXPECT_EQ(DeleteFile(tree_.Path("full")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DeleteFile(tree_.Path("missing")), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DeleteFile(tree_.Path("link")), NO_ERROR);
  EXPECT_TRUE(tree_.Exists("full/inner")) << "deleting a link leaves its target";
  EXPECT_EQ(DeleteFile(tree_.Path("file")), NO_ERROR);
  // List gives top-level names only: "full" still holds "inner", which does not appear. "new" is
  // absent because it was deleted above.
  EXPECT_EQ(tree_.List(), std::vector<std::string>{"full"});
}

TEST_F(FilesTest, QueriesAPathWithoutFollowingALink) {
  tree_.Write(".secret", "12345", 0400);
  tree_.Symlink(".secret", "link");
  const auto file = QueryPathInfo(tree_.Path(".secret"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name, ".secret");
  EXPECT_EQ(file->size, 5u);
  // The bits come from different places: mode 0400 has no write permission, the leading dot hides
  // the file, and a regular file counts as archived.
  EXPECT_EQ(file->attributes, FILE_READONLY | FILE_HIDDEN | FILE_ARCHIVED);
  const auto link = QueryPathInfo(tree_.Path("link"));
  ASSERT_TRUE(link);
  // The link shows none of its target's read-only, hidden or archived bits, which proves that the
  // link itself was queried.
  EXPECT_EQ(link->attributes, FILE_SYSTEM);
  EXPECT_EQ(QueryPathInfo(tree_.Path("missing")).error(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, CopiesDataModeAndTimes) {
  tree_.Write("src", "source data", 0750);
  // utimensat takes the access time first and the modification time second. The two differ, so a
  // copy that swapped them would be caught.
  const struct timespec times[2] = {{1'000'000'000, 0}, {1'100'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path("src").c_str(), times, 0), 0);

  ASSERT_EQ(CopyFile(tree_.Path("src"), tree_.Path("dst"), CopyMode::KeepExisting), NO_ERROR);
  struct stat st {};
  ASSERT_EQ(stat(tree_.Path("dst").c_str(), &st), 0);  // before reading it moves the access time
  EXPECT_EQ(st.st_atim.tv_sec, 1'000'000'000);
  EXPECT_EQ(st.st_mtim.tv_sec, 1'100'000'000);
  EXPECT_EQ(tree_.Read("dst"), "source data");
  EXPECT_EQ(tree_.Mode("dst"), 0750u);
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"dst", "src"})) << "no temporary file left";
}

TEST_F(FilesTest, CopyRefusesWhatWouldLoseData) {
  tree_.Write("src", "new");
  tree_.Write("old", "old contents");
  tree_.Symlink("src", "link-to-src");
  // Nothing writes to this fifo, so a copy that opened it for reading in the ordinary blocking way
  // would hang.
  ASSERT_EQ(mkfifo(tree_.Path("fifo").c_str(), 0644), 0);
  tree_.MakeDir("dir");
  struct Case {
    const char* name;
    std::string from, to;
    CopyMode mode;
    APIRET expected;
  };
  // The rows run in order on one tree and share their files, so a refusal must change nothing or
  // it would upset the rows after it.
  const Case cases[] = {
      {"over itself", tree_.Path("src"), tree_.Path("src"), CopyMode::ReplaceExisting, ERROR_ACCESS_DENIED},
      {"over itself through a link", tree_.Path("src"), tree_.Path("link-to-src"), CopyMode::ReplaceExisting,
       ERROR_ACCESS_DENIED},
      {"existing target kept", tree_.Path("src"), tree_.Path("old"), CopyMode::KeepExisting, ERROR_FILE_EXISTS},
      {"from a fifo", tree_.Path("fifo"), tree_.Path("x"), CopyMode::ReplaceExisting, ERROR_ACCESS_DENIED},
      {"onto a directory", tree_.Path("src"), tree_.Path("dir"), CopyMode::ReplaceExisting, ERROR_ACCESS_DENIED},
      {"missing source", tree_.Path("missing"), tree_.Path("x"), CopyMode::ReplaceExisting, ERROR_FILE_NOT_FOUND},
      {"missing target directory", tree_.Path("src"), tree_.Path("no/x"), CopyMode::ReplaceExisting,
       ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyFile(c.from, c.to, c.mode), c.expected) << c.name;
  EXPECT_EQ(tree_.Read("src"), "new");
  EXPECT_EQ(tree_.Read("old"), "old contents");
  // "x" is not in the list, so the refused copies left neither a target nor a temporary file
  // behind.
  EXPECT_EQ(tree_.List(), (std::vector<std::string>{"dir", "fifo", "link-to-src", "old", "src"}));
}

TEST_F(FilesTest, CopyReplacesTheTargetOfALink) {
  tree_.Write("src", "new");
  tree_.Write("real", "old");
  tree_.Symlink("real", "link");
  // The copy has to resolve the link and replace "real". A rename onto the name "link" would
  // replace the link itself and leave "real" with its old contents.
  ASSERT_EQ(CopyFile(tree_.Path("src"), tree_.Path("link"), CopyMode::ReplaceExisting), NO_ERROR);
  EXPECT_EQ(tree_.Read("real"), "new");
  struct stat st {};
  // lstat, because stat would follow the link and report a regular file.
  ASSERT_EQ(lstat(tree_.Path("link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
}

TEST_F(FilesTest, FileBufferReadsWholeFilesAndKeepsItsMemory) {
  const std::string big(200'000, 'b');
  tree_.Write("big", big);
  tree_.Write("small", "tiny");
  tree_.Write("empty", "");
  FileBuffer buffer;
  ASSERT_EQ(buffer.ReadWholeFile(tree_.Path("big")), NO_ERROR);
  EXPECT_EQ(buffer.view(), big);
  // The byte after the contents belongs to the buffer too, so it needs room for at least 200,001
  // bytes here.
  EXPECT_EQ(buffer.data()[buffer.size()], '\0');
  const size_t capacity = buffer.capacity();
  // Kept only to compare addresses after the next read. The big file has to come first, so that
  // the smaller one fits in memory already held.
  const char* memory = buffer.data();

  ASSERT_EQ(buffer.ReadWholeFile(tree_.Path("small")), NO_ERROR);
  EXPECT_EQ(buffer.view(), "tiny");
  // Index 4 held a "b" from the big file, so the terminator must be written again on each read.
  EXPECT_EQ(buffer.data()[4], '\0');
  EXPECT_EQ(buffer.capacity(), capacity) << "never shrinks";
  EXPECT_EQ(buffer.data(), memory) << "no new allocation for a smaller file";

  // An empty file is a success with size 0, not an error.
  ASSERT_EQ(buffer.ReadWholeFile(tree_.Path("empty")), NO_ERROR);
  EXPECT_EQ(buffer.size(), 0u);
}

TEST_F(FilesTest, FileBufferRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(tree_.Path("fifo").c_str(), 0644), 0);  // reading it would block
  tree_.MakeDir("dir");
  tree_.Write("file", "old");
  FileBuffer buffer;
  // Fills the buffer with three bytes first, so that size 0 after the first refusal shows that the
  // old contents were dropped.
  ASSERT_EQ(buffer.ReadWholeFile(tree_.Path("file")), NO_ERROR);
  struct Case {
    const char* name;
    std::string path;
    APIRET expected;
  };
  // /dev/zero never reaches an end, so it must be refused by its type; a loop that read to the end
  // would not finish.
  const Case cases[] = {
      {"fifo", tree_.Path("fifo"), ERROR_ACCESS_DENIED},
      {"directory", tree_.Path("dir"), ERROR_ACCESS_DENIED},
      {"device", "/dev/zero", ERROR_ACCESS_DENIED},
      {"missing", tree_.Path("missing"), ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buffer.ReadWholeFile(c.path), c.expected) << c.name;
    EXPECT_EQ(buffer.size(), 0u) << c.name << ": nothing of an earlier file is left";
  }
}

}  // namespace
}  // namespace vyx
