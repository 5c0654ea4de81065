/*
 * Checks directory listing: which names a mask and a kind filter let through, and what attributes,
 * sizes and dates come with them. A test fills a temporary tree, opens a directory handle and
 * passes it to the lister, whose entries it then reads; ListDirectory does the same from a path
 * into the caller's vector. No test relies on the order of entries: they are looked up by name,
 * sorted or counted. Links are listed as themselves and are not entered.
 */
#include "platform/find.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <map>

#include "platform/paths.h"
#include "platform/tests/temp_tree.h"
#include "platform/times.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;

// 5,368,709,120 bytes, which does not fit in 32 bits; a size cut to 32 bits would show as 1 GiB.
constexpr uint64_t kFiveGiB = 5ull << 30;

// Makes failure messages readable. The time holds seconds in units of two, so a stored 29 prints
// as 58; numbers are not padded with zeros.
std::string StampText(FileStamp s) {
  return std::to_string(s.date.year()) + "-" + std::to_string(s.date.month()) + "-" + std::to_string(s.date.day()) +
         " " + std::to_string(s.time.hours()) + ":" + std::to_string(s.time.minutes()) + ":" +
         std::to_string(s.time.twosecs() * 2);
}

// Copies the entries, so the map does not depend on the lister's own storage. Entries with equal
// names collapse into one, which the large-directory test uses to detect duplicates.
std::map<std::string, FindEntry> ByName(std::span<const FindEntry> entries) {
  std::map<std::string, FindEntry> by_name;
  for (const FindEntry& e : entries) by_name[e.name] = e;
  return by_name;
}

// Sets the times of a link itself rather than its target. A failed ASSERT here ends only this
// helper, and the calling test goes on.
void SetTimes(const std::string& path, std::time_t access, std::time_t write) {
  const struct timespec times[2] = {{access, 0}, {write, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class FindTest : public ::testing::Test {
 protected:
  FindTest() : map_("C=/;D=" + tree_.root()) {}
  // Must stay declared before map_: members are constructed in this order, and the drive map is
  // built from tree_.root(). Destruction runs in reverse, so the map goes before the tree.
  TempTree tree_;
  ScopedDriveMap map_;
  DirectoryLister lister_;
};

TEST_F(FindTest, ListsEveryKindOfEntryWithAttributesDatesAndSizes) {
  // Together with the stamp taken after the last file is made, this brackets each creation time.
  // Stamps have two-second steps, so both ends of the range must be allowed.
  const FileStamp before = CurrentFileStamp();
  tree_.Write("readonly.txt", "abc", 0444);
  tree_.Write(".dotfile", "hidden text");
  ASSERT_EQ(mkfifo(tree_.Path("fifo").c_str(), 0644), 0);
  tree_.MakeDir("subdir");
  tree_.Symlink("subdir", "dirlink");
  {
    UniqueFd sparse(open(tree_.Path("sparse.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    ASSERT_TRUE(sparse);
    // Sets the length without writing data, so the file reports 5 GiB while taking up almost no
    // blocks.
    ASSERT_EQ(ftruncate(sparse.get(), static_cast<off_t>(kFiveGiB)), 0);
  }
  tree_.Write("name with space.txt", "12345");
  // The single byte E9 before a dot is not valid UTF-8. The name must come back byte for byte,
  // without conversion.
  tree_.Write("caf\xe9.txt", "x");
  const FileStamp after = CurrentFileStamp();

  // Both times have even seconds, 6 and 58, so they survive the two-second steps unchanged. They
  // lie before the creation range, so a creation date taken from either would fail.
  const std::time_t access_time = TimeFromFileStamp({FDATE::Make(2001, 2, 3), FTIME::Make(4, 5, 6)});
  const std::time_t write_time = TimeFromFileStamp({FDATE::Make(1999, 12, 31), FTIME::Make(23, 59, 58)});
  SetTimes(tree_.Path("readonly.txt"), access_time, write_time);

  const auto host = DosToHost("D:\\");
  ASSERT_TRUE(host);
  auto dir = OpenDirectory(*host);
  ASSERT_TRUE(dir) << dir.error();
  // "*.*" must also match names without a dot, such as "fifo" and "subdir"; otherwise the count
  // below would fall short.
  ASSERT_EQ(lister_.List(dir->get(), "*.*", EntryFilter::All), NO_ERROR);
  auto entries = ByName(lister_.entries());

  struct Expect {
    std::string name;
    uint32_t attributes;
    uint64_t size;
  };
  // A directory's size depends on the host file system, so the "subdir" row takes the listed value
  // and in effect tests only its other fields.
  const Expect expected[] = {
      {"readonly.txt", FILE_READONLY | FILE_ARCHIVED, 3},
      {".dotfile", FILE_HIDDEN | FILE_ARCHIVED, 11},
      {"fifo", FILE_SYSTEM, 0},
      {"subdir", FILE_DIRECTORY, entries["subdir"].size},
      {"dirlink", FILE_SYSTEM, 6},  // the link itself: its text is "subdir"
      {"sparse.bin", FILE_ARCHIVED, kFiveGiB},
      {"name with space.txt", FILE_ARCHIVED, 5},
      {"caf\xe9.txt", FILE_ARCHIVED, 1},
  };
  EXPECT_EQ(entries.size(), std::size(expected)) << "\".\" and \"..\" are not listed";
  for (const Expect& e : expected) {
    // Checked before indexing, because operator[] would insert a blank entry for a missing name.
    ASSERT_TRUE(entries.contains(e.name)) << e.name;
    const FindEntry& got = entries[e.name];
    EXPECT_EQ(got.attributes, e.attributes) << e.name;
    EXPECT_EQ(got.size, e.size) << e.name;
    EXPECT_EQ(got.IsDirectory(), e.name == "subdir") << e.name;
    EXPECT_GE(got.creation, before) << e.name << " created " << StampText(got.creation);
    EXPECT_LE(got.creation, after) << e.name << " created " << StampText(got.creation);
  }
  EXPECT_LT(entries["sparse.bin"].allocated, 1u << 20) << "a sparse file takes almost no space";
  EXPECT_EQ(entries["name with space.txt"].allocated % 512, 0u);
  EXPECT_GT(entries["name with space.txt"].allocated, 0u);
  EXPECT_EQ(entries["readonly.txt"].write, FileStampFromTime(write_time)) << StampText(entries["readonly.txt"].write);
  EXPECT_EQ(entries["readonly.txt"].access, FileStampFromTime(access_time)) << StampText(entries["readonly.txt"].access);
  EXPECT_TRUE(S_ISLNK(entries["dirlink"].mode));
  EXPECT_TRUE(S_ISFIFO(entries["fifo"].mode));
}

TEST_F(FindTest, FiltersByMaskAndKind) {
  tree_.Write("a.txt", "");
  tree_.Write("B.TXT", "");
  tree_.Write("README", "");
  tree_.MakeDir("dir.txt");
  tree_.MakeDir("plain");
  tree_.Symlink("plain", "link");
  auto dir = OpenDirectory(tree_.root());
  ASSERT_TRUE(dir);

  struct Case {
    const char* mask;
    EntryFilter filter;
    std::vector<std::string> names;
  };
  // Expected names are in byte order, as std::sort leaves them, so "B.TXT" comes before "a.txt".
  // Masks ignore case, and "*." picks names without a dot. The link to a directory counts as a
  // file: it passes FilesOnly and not DirectoriesOnly.
  const Case cases[] = {
      {"*.txt", EntryFilter::All, {"B.TXT", "a.txt", "dir.txt"}},
      {"*.txt", EntryFilter::FilesOnly, {"B.TXT", "a.txt"}},
      {"*", EntryFilter::DirectoriesOnly, {"dir.txt", "plain"}},
      {"*.", EntryFilter::FilesOnly, {"README", "link"}},
      {"nothing*", EntryFilter::All, {}},
  };
  for (const Case& c : cases) {
    const APIRET rc = lister_.List(dir->get(), c.mask, c.filter);
    // No match is reported by the return code, and the entries of the previous row must be gone as
    // well.
    EXPECT_EQ(rc, c.names.empty() ? ERROR_NO_MORE_FILES : NO_ERROR) << c.mask;
    std::vector<std::string> names;
    for (const FindEntry& e : lister_.entries()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.mask;
  }
}

TEST_F(FindTest, ReadsTheStoredDosAttributes) {
  tree_.Write("kept.dat", "");
  tree_.Write("shown.dat", "");
  const std::string no_archive = "0x0";
  // The length is given because the text contains zero bytes: 3 + 1 + 1 + 1 + 6 = 12. Only "0x6"
  // before the first zero counts, and 6 is hidden (2) plus system (4).
  const std::string hidden_system_blob = std::string("0x6\0\3\0binary", 12);
  ASSERT_EQ(setxattr(tree_.Path("kept.dat").c_str(), "user.DOSATTRIB", no_archive.data(), no_archive.size(), 0), 0);
  ASSERT_EQ(setxattr(tree_.Path("shown.dat").c_str(), "user.DOSATTRIB", hidden_system_blob.data(),
                     hidden_system_blob.size(), 0), 0);
  std::vector<FindEntry> entries;
  ASSERT_EQ(ListDirectory(tree_.root(), "*.dat", EntryFilter::All, entries), NO_ERROR);
  auto by_name = ByName(entries);
  // A stored value replaces the computed one: without it, a plain file like this would be listed
  // as archived.
  EXPECT_EQ(by_name["kept.dat"].attributes, 0u) << "no archive bit stored";
  EXPECT_EQ(by_name["shown.dat"].attributes, FILE_HIDDEN | FILE_SYSTEM);
}

TEST_F(FindTest, NeverFollowsALinkIntoADirectory) {
  tree_.MakeDir("real/inner");
  tree_.Symlink("real", "link");
  auto top = OpenDirectory(tree_.root());
  ASSERT_TRUE(top);
  // Shows that the directory opens under its own name, so the failure below is due to the link.
  EXPECT_TRUE(OpenSubdirectory(top->get(), "real"));
  const auto through_link = OpenSubdirectory(top->get(), "link");
  ASSERT_FALSE(through_link);
  EXPECT_EQ(through_link.error(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(OpenSubdirectory(top->get(), "missing").error(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FindTest, ReportsDirectoriesThatCannotBeListed) {
  tree_.Write("file", "");
  EXPECT_EQ(OpenDirectory(tree_.Path("missing")).error(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(OpenDirectory(tree_.Path("file")).error(), ERROR_PATH_NOT_FOUND);
  // Starts with three entries, so that the empty check shows that a failed listing clears the
  // vector.
  std::vector<FindEntry> entries(3);
  EXPECT_EQ(ListDirectory(tree_.Path("missing"), "*", EntryFilter::All, entries), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(entries.empty());
  tree_.MakeDir("empty");
  // An existing but empty directory must be told apart from a missing one.
  EXPECT_EQ(ListDirectory(tree_.Path("empty"), "*", EntryFilter::All, entries), ERROR_NO_MORE_FILES);
}

TEST_F(FindTest, ListsLargeDirectoriesCompletelyAndAgain) {
  // More entries than one read of the directory returns.
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) tree_.Write("file-with-a-longish-name-" + std::to_string(i), "");
  auto dir = OpenDirectory(tree_.root());
  ASSERT_TRUE(dir);
  // The second round uses the same handle, which the first has read to its end, so the lister must
  // start again from the beginning.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(lister_.List(dir->get(), "*", EntryFilter::FilesOnly), NO_ERROR);
    EXPECT_EQ(lister_.entries().size(), static_cast<size_t>(kFiles)) << "round " << round;
    EXPECT_EQ(ByName(lister_.entries()).size(), static_cast<size_t>(kFiles)) << "no duplicates, round " << round;
  }
}

}  // namespace
}  // namespace vyx
