// The contents comparison of two files: pairs of fixture files around the
// 64 KB chunk size, and the files that cannot be compared.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/file_compare.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "records/request_records.h"

namespace vyx {
namespace {

// size bytes of a pattern that does not repeat within a chunk's alignment.
std::string Bytes(std::size_t size) {
  std::string bytes(size, ' ');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

std::string WithByteChanged(std::string bytes, std::size_t at) {
  bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
  return bytes;
}

class FileCompareTest : public ::testing::Test {
 protected:
  FileCompareTest() { drives_.emplace("C=" + tree_.root()); }
  // The file by its DOS name, with the size a walk would have seen (0 for
  // what is not a regular file or is missing).
  CompareFile Named(std::string_view dos_name) const {
    struct stat st {};
    const std::string host = tree_.Path(std::string(dos_name.substr(3)));
    const uint64_t size = stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    return {dos_name, {}, size};
  }
  int Identical(std::string_view a, std::string_view b) { return FilesIdentical(Named(a), Named(b), options_); }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  WorkingOptions options_;
};

TEST_F(FileCompareTest, EqualOnlyWhenEveryChunkHasTheSameLengthAndBytes) {
  const std::size_t chunk = kCompareChunk;
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    int identical;
  };
  const Case cases[] = {
      {"two empty files", "", "", 1},
      {"short and equal", "hello\n", "hello\n", 1},
      {"short, one byte differs", "hello\n", "hellO\n", 0},
      {"one empty, one not", "", "x", 0},
      {"one a prefix of the other", "abc", "abcd", 0},
      {"exactly one chunk, equal", Bytes(chunk), Bytes(chunk), 1},
      {"exactly one chunk, last byte differs", Bytes(chunk), WithByteChanged(Bytes(chunk), chunk - 1), 0},
      {"one chunk against one chunk and a byte", Bytes(chunk), Bytes(chunk + 1), 0},
      {"three chunks and a bit, equal", Bytes(3 * chunk + 17), Bytes(3 * chunk + 17), 1},
      {"difference in the last, short chunk", Bytes(2 * chunk + 5), WithByteChanged(Bytes(2 * chunk + 5), 2 * chunk + 4), 0},
      {"difference in the first byte of the second chunk", Bytes(2 * chunk), WithByteChanged(Bytes(2 * chunk), chunk), 0},
      {"bytes 0x00 and 0xFF", std::string("\0\xff\0", 3), std::string("\0\xff\0", 3), 1},
  };
  for (const Case& c : cases) {
    tree_.Write("one", c.first);
    tree_.Write("two", c.second);
    EXPECT_EQ(Identical("C:\\one", "C:\\two"), c.identical) << c.name;
    EXPECT_EQ(Identical("C:\\two", "C:\\one"), c.identical) << c.name << " (swapped)";
  }
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(FileCompareTest, NamesInAnotherCaseAreFound) {
  tree_.MakeDir("Dir");
  tree_.Write("Dir/Same.txt", "same");
  tree_.Write("other", "same");
  EXPECT_EQ(FilesIdentical({"C:\\DIR\\SAME.TXT", {}, 4}, {"C:\\OTHER", {}, 4}, options_), 1);
}

TEST_F(FileCompareTest, AFileThatCannotBeComparedCountsAsDifferent) {
  tree_.MakeDir("dir");
  tree_.Write("file", "");
  tree_.Symlink("dir", "link_to_dir");
  ASSERT_EQ(mkfifo(tree_.Path("fifo").c_str(), 0644), 0);
  struct Case {
    const char* name;
    const char* other;
    std::string message;  // with WarnOnAccessDenied on
  };
  const Case cases[] = {
      {"missing file", "C:\\missing", "Can't open file C:\\missing: \nfile does not exist."},
      {"a directory", "C:\\dir", "Can't open file C:\\dir: \nacces denied."},
      {"a link to a directory", "C:\\link_to_dir", "Can't open file C:\\link_to_dir: \nacces denied."},
      {"a fifo is not read (it would block)", "C:\\fifo", "Can't open file C:\\fifo: \nacces denied."},
  };
  for (const Case& c : cases) {
    for (int16_t warn : {0, 1}) {
      desktop_.Clear();
      options_.warn_on_access_denied = warn;
      EXPECT_EQ(Identical("C:\\file", c.other), 0) << c.name;
      EXPECT_EQ(Identical(c.other, "C:\\file"), 0) << c.name << " (first)";
      const std::vector<std::string> expected = warn ? std::vector<std::string>{c.message, c.message}
                                                     : std::vector<std::string>{};
      EXPECT_EQ(desktop_.errors(), expected) << c.name << " warn " << warn;
    }
  }
}

TEST_F(FileCompareTest, HostPathIsTheFileAndNothingBeyondTheWalkSizeIsRead) {
  // The shown names would map to other files; the host paths decide.
  tree_.Write("a", "same-prefix-AAAA");
  tree_.Write("b", "same-prefix-BBBB");
  tree_.Write("decoy", "same-prefix-AAAA");
  const std::string a = tree_.Path("a"), b = tree_.Path("b");
  EXPECT_EQ(FilesIdentical({"C:\\decoy", a, 16}, {"C:\\decoy", b, 16}, options_), 0);
  // A file read only up to the size the walk saw: the differing tail was
  // added later (as a /proc file grows without end).
  EXPECT_EQ(FilesIdentical({"C:\\a", a, 12}, {"C:\\b", b, 12}, options_), 1);
  // Different walk sizes differ without a read; zero sizes are equal unread.
  EXPECT_EQ(FilesIdentical({"C:\\a", a, 16}, {"C:\\b", a, 15}, options_), 0);
  EXPECT_EQ(FilesIdentical({"C:\\a", a, 0}, {"C:\\b", b, 0}, options_), 1);
  EXPECT_TRUE(desktop_.errors().empty());
}

}  // namespace
}  // namespace vyx
