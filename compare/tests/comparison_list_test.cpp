// The order of the comparison list in both modes: each case inserts files
// in a given sequence and expects the full names in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compare/comparison_list.h"
#include "records/search_context.h"

namespace vyx {
namespace {

using Names = std::vector<std::string>;

// One file of a test sequence. Cases give only the leading fields they need: an omitted size is 0
// and omitted stamps are equal to each other, so they cannot influence the order.
struct File {
  std::string full_name;
  uint64_t size = 0;
  FileStamp write{};
  FileStamp access{};
};

// Seconds are always 0 and the time defaults to midnight, so two stamps of one day tie unless the
// case gives an hour: Stamp(2001, 5, 10, 8) and Stamp(2001, 5, 10, 18) differ in the time alone.
FileStamp Stamp(unsigned year, unsigned month, unsigned day, unsigned hour = 0, unsigned minute = 0) {
  return {FDATE::Make(year, month, day), FTIME::Make(hour, minute, 0)};
}

// Copies the names into strings of their own, so a result can be compared whatever happens to the
// list afterwards.
Names InOrder(ComparisonList& list, const ComparisonOrder& order) {
  Names names;
  for (const ListedRef& f : list.Sorted(order)) names.emplace_back(f->full_name());
  return names;
}

// Inserts in the order of the vector. That order is part of each case, because among files with
// equal keys the later insert comes first.
ComparisonList ListOf(const std::vector<File>& files) {
  ComparisonList list;
  for (const File& f : files) {
    ComparisonEntry e;
    e.full_name = f.full_name;
    e.size = f.size;
    e.last_write = f.write;
    e.last_access = f.access;
    list.Insert(e);
  }
  return list;
}

TEST(ComparisonListOrder, FollowsTheKeysAndPutsANewEqualFileInFront) {
  const ComparisonOrder by_name{ComparisonKey::NameThenSize};
  const ComparisonOrder by_size{ComparisonKey::SizeThenName};
  const ComparisonOrder by_write{ComparisonKey::DateThenName, kDateLastWrite};
  const ComparisonOrder by_access{ComparisonKey::DateThenName, kDateLastAccess};
  struct Case {
    const char* name;
    ComparisonOrder order;
    std::vector<File> inserted;
    Names expected;
  };
  // In the upper-case case all sizes are 5, so the keys A.TXT and B.TXT decide, then the insert
  // order: a.txt (third) stands before A.TXT (second), and B.TXT (fourth) before b.txt (first). In
  // the unsigned case Z is 0x5A, '_' is 0x5F and the last name starts with 0xE4; compared as
  // signed characters 0xE4 would be negative and wrongly come first.
  const Case cases[] = {
      {"duplicates: by name part, not by directory", by_name,
       {{"C:\\A\\ZED.TXT", 1}, {"C:\\Z\\ALPHA.TXT", 1}, {"C:\\M\\MID.TXT", 1}},
       {"C:\\Z\\ALPHA.TXT", "C:\\M\\MID.TXT", "C:\\A\\ZED.TXT"}},
      {"duplicates: equal names by size ascending", by_name,
       {{"C:\\1\\A.TXT", 20}, {"C:\\2\\A.TXT", 10}, {"C:\\3\\A.TXT", 15}},
       {"C:\\2\\A.TXT", "C:\\3\\A.TXT", "C:\\1\\A.TXT"}},
      {"duplicates: names compared upper-cased, real case kept", by_name,
       {{"C:\\1\\b.txt", 5}, {"C:\\2\\A.TXT", 5}, {"C:\\3\\a.txt", 5}, {"C:\\4\\B.TXT", 5}},
       {"C:\\3\\a.txt", "C:\\2\\A.TXT", "C:\\4\\B.TXT", "C:\\1\\b.txt"}},
      {"duplicates: equal name and size, the later insert in front", by_name,
       {{"C:\\1\\A.TXT", 10}, {"C:\\2\\A.TXT", 10}, {"C:\\3\\a.txt", 10}},
       {"C:\\3\\a.txt", "C:\\2\\A.TXT", "C:\\1\\A.TXT"}},
      {"duplicates: bytes compared unsigned (0xE4 after Z, '_' after letters)", by_name,
       {{"C:\\1\\\xe4.TXT", 1}, {"C:\\2\\_.TXT", 1}, {"C:\\3\\Z.TXT", 1}},
       {"C:\\3\\Z.TXT", "C:\\2\\_.TXT", "C:\\1\\\xe4.TXT"}},
      {"duplicates: a name that is a prefix comes first", by_name,
       {{"C:\\1\\AB", 1}, {"C:\\2\\A", 9}},
       {"C:\\2\\A", "C:\\1\\AB"}},
      {"smallest/largest: size ascending across names", by_size,
       {{"C:\\B", 300}, {"C:\\A", 20000}, {"C:\\C", 5}},
       {"C:\\C", "C:\\B", "C:\\A"}},
      {"smallest/largest: equal sizes by name part", by_size,
       {{"C:\\X\\b", 7}, {"C:\\Y\\A", 7}, {"C:\\Z\\c", 7}},
       {"C:\\Y\\A", "C:\\X\\b", "C:\\Z\\c"}},
      {"smallest/largest: equal size and name part, the later insert in front", by_size,
       {{"C:\\1\\A", 7}, {"C:\\2\\A", 7}, {"C:\\0\\B", 6}, {"C:\\3\\a", 7}},
       {"C:\\0\\B", "C:\\3\\a", "C:\\2\\A", "C:\\1\\A"}},
      {"smallest/largest: sizes of one old bucket (all under 19 530) still ordered", by_size,
       {{"C:\\a", 19529}, {"C:\\b", 0}, {"C:\\c", 19530}, {"C:\\d", 1}},
       {"C:\\b", "C:\\d", "C:\\a", "C:\\c"}},
      {"oldest/newest: date, then time", by_write,
       {{"C:\\late", 1, Stamp(2001, 5, 10, 18)}, {"C:\\other_day", 1, Stamp(2000, 1, 1, 23)},
        {"C:\\early", 1, Stamp(2001, 5, 10, 8)}},
       {"C:\\other_day", "C:\\early", "C:\\late"}},
      {"oldest/newest: equal stamps by name part, equal names the later in front", by_write,
       {{"C:\\1\\N", 1, Stamp(2001, 1, 1)}, {"C:\\2\\M", 1, Stamp(2001, 1, 1)}, {"C:\\3\\n", 1, Stamp(2001, 1, 1)}},
       {"C:\\2\\M", "C:\\3\\n", "C:\\1\\N"}},
      {"oldest/newest: the chosen date kind decides", by_access,
       {{"C:\\a", 1, Stamp(1990, 1, 1), Stamp(2020, 1, 1)}, {"C:\\b", 1, Stamp(2020, 1, 1), Stamp(1990, 1, 1)}},
       {"C:\\b", "C:\\a"}},
  };
  for (const Case& c : cases) {
    ComparisonList list = ListOf(c.inserted);
    EXPECT_EQ(InOrder(list, c.order), c.expected) << c.name;
  }
}

// Sorting must not fix the list in one order or close it to inserts: the same list is read by
// name, then by size, then once more after another insert.
TEST(ComparisonListOrder, ReadingAgainSeesLaterInsertsAndAnotherOrder) {
  ComparisonList list = ListOf({{"C:\\B", 1}, {"C:\\A", 2}});
  EXPECT_EQ(InOrder(list, {ComparisonKey::NameThenSize}), (Names{"C:\\A", "C:\\B"}));
  EXPECT_EQ(InOrder(list, {ComparisonKey::SizeThenName}), (Names{"C:\\B", "C:\\A"}));
  ComparisonEntry later;
  later.full_name = "C:\\2\\B";
  later.size = 1;
  list.Insert(later);
  // The new file ties with C:\B in both size 1 and name part B, so being the later insert puts it
  // in front; C:\A with size 2 stays last.
  EXPECT_EQ(InOrder(list, {ComparisonKey::SizeThenName}), (Names{"C:\\2\\B", "C:\\B", "C:\\A"}));
  list.Clear();
  EXPECT_TRUE(list.empty());
  // An order built by an earlier read must not survive the clearing.
  EXPECT_TRUE(list.Sorted({ComparisonKey::NameThenSize}).empty());
}

// A list is used for search after search: cleared (also twice in a row),
// filled again, and moved to another owner.
TEST(ComparisonListOrder, ClearedAndMovedListsWorkAsNew) {
  // The list starts filled, so round 0 clears real entries before the loop fills it again.
  ComparisonList list = ListOf({{"C:\\B", 1}, {"C:\\A", 2}});
  for (int round = 0; round < 3; ++round) {
    list.Clear();
    if (round == 1) list.Clear();
    EXPECT_TRUE(list.empty());
    // The long name goes in first, so the sort has to swap the two. Their sizes are equal, which
    // leaves the keys B and LONG-NAME… to decide in both orders used below.
    for (const char* name : {"C:\\Y\\LONG-NAME-BEYOND-ANY-SHORT-STRING.TXT", "C:\\X\\b"}) {
      ComparisonEntry e;
      e.full_name = name;
      e.size = 7;
      list.Insert(e);
    }
    EXPECT_EQ(InOrder(list, {ComparisonKey::NameThenSize}),
              (Names{"C:\\X\\b", "C:\\Y\\LONG-NAME-BEYOND-ANY-SHORT-STRING.TXT"}))
        << "round " << round;
    // The key is checked in full length: the name part alone, without the directory C:\Y.
    EXPECT_EQ(list.Sorted({})[1]->name_key(), "LONG-NAME-BEYOND-ANY-SHORT-STRING.TXT");
  }
  ComparisonList moved(std::move(list));
  EXPECT_EQ(moved.size(), 2u);
  EXPECT_EQ(InOrder(moved, {ComparisonKey::SizeThenName}),
            (Names{"C:\\X\\b", "C:\\Y\\LONG-NAME-BEYOND-ANY-SHORT-STRING.TXT"}));
  EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): the old list is empty and usable
  // An entry with nothing but default values is enough to show that the old list accepts inserts
  // and counts from zero again.
  list.Insert(ComparisonEntry{});
  EXPECT_EQ(list.size(), 1u);
}

// A long list with many equal keys: every file ends where a plain sort of
// (size, name, later insert first) puts it, with its own name, size and
// insertion number.
TEST(ComparisonListOrder, ALongListEndsInTheOrderOfAPlainSort) {
  // What the reference sort knows of one file. The key is the upper-cased name and the sequence is
  // the insertion number, counted from 0.
  struct Expected {
    uint64_t size;
    std::string key;
    uint64_t sequence;
    std::string full_name;
  };
  // There are 7 sizes and 5 names, so 35 different pairs. With 1000 files at least one pair occurs
  // 29 times or more, and there only the insertion number decides the order.
  for (const int count : {2, 3, 17, 1000}) {
    ComparisonList list;
    std::vector<Expected> expected;
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
      // Unsigned arithmetic wraps by definition, and the seed starts at the same value for each
      // count, so every run builds the same files and a shorter list is the beginning of a longer
      // one.
      seed = seed * 1103515245u + 12345u;
      const uint64_t size = (seed >> 16) % 7;  // many equal sizes
      const std::string name = std::string(1, static_cast<char>('a' + (seed >> 8) % 5));
      ComparisonEntry e;
      // The running number as directory makes each full name unique, so two files with equal size
      // and name that changed places are noticed.
      e.full_name = "C:\\" + std::to_string(i) + "\\" + name;
      e.size = size;
      list.Insert(e);
      expected.push_back({size, std::string(1, static_cast<char>(name[0] - 'a' + 'A')), static_cast<uint64_t>(i),
                          std::string(e.full_name)});
    }
    // Sequence numbers are unique, so no two elements compare equal and it does not matter that
    // std::sort is not stable. With equal size and key, number 9 comes before number 4.
    std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
      if (a.size != b.size) return a.size < b.size;
      if (a.key != b.key) return a.key < b.key;
      return a.sequence > b.sequence;
    });
    const auto& sorted = list.Sorted({ComparisonKey::SizeThenName});
    // This has to end the test on a mismatch, since the loop below uses positions of one list as
    // indexes into the other.
    ASSERT_EQ(sorted.size(), expected.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      EXPECT_EQ(sorted[k]->full_name(), expected[k].full_name) << count << " files, position " << k;
      EXPECT_EQ(sorted[k]->size, expected[k].size);
      EXPECT_EQ(sorted[k]->sequence, expected[k].sequence);
    }
  }
}

// Both sizes exceed 32 bits, so a narrowed field would show, and the three stamps lie in different
// years, so exchanged ones would too. The directory has a dot of its own, which must not confuse
// the name part. The two inserted entries must carry the same values, so their order in the list
// plays no part.
TEST(ComparisonListEntry, TakesTheJobsNameSizesAndStamps) {
  FileJob job;
  job.context.file_name = "D:\\Dir.x\\Mixed.Case";
  job.size = 123456789012;
  job.allocated = 123456790528;
  job.last_write = Stamp(2001, 2, 3, 4, 5);
  job.last_access = Stamp(2002, 2, 3);
  job.creation = Stamp(2003, 2, 3);
  job.host_path = "/srv/d/Dir.x/Mixed.Case";
  // The walk's file directly and the same file made into an entry first.
  ComparisonList list;
  list.Insert(job);
  list.Insert(EntryOf(job));
  ASSERT_EQ(list.size(), 2u);
  for (const ListedRef& f : list.Sorted({})) {
    const ListedFile& e = *f;
    EXPECT_EQ(e.full_name(), "D:\\Dir.x\\Mixed.Case");
    EXPECT_EQ(e.host_path(), "/srv/d/Dir.x/Mixed.Case");
    EXPECT_EQ(e.NamePart(), "Mixed.Case");
    EXPECT_EQ(e.name_key(), "MIXED.CASE");
    EXPECT_EQ(e.size, 123456789012u);
    EXPECT_EQ(e.allocated, 123456790528u);
    EXPECT_EQ(e.Stamp(kDateLastWrite), job.last_write);
    EXPECT_EQ(e.Stamp(kDateLastAccess), job.last_access);
    EXPECT_EQ(e.Stamp(kDateCreation), job.creation);
  }
}

}  // namespace
}  // namespace vyx
