// The duplicate finder's listing: grouping of the comparison list by name
// (and size), the group cap, the three kinds of group headings, the sets of
// identical files and the path-check sections. Each case compares the whole
// output and the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compare/comparison_list.h"
#include "compare/duplicate_listing.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// Cases for the name and size modes never write these files to the tree, because those modes group
// by the name and size in the list alone.
struct File {
  std::string full_name;
  uint64_t size;
};

enum class Mode { Name, Size, Contents };

// The switches build on one another: Name sets neither, Size sets same_size, and Contents sets
// same_size as well as same_contents.
void SetMode(SearchSession& s, Mode mode) {
  s.duplicates.on = 1;
  s.duplicates.same_size = mode != Mode::Name ? 1 : 0;
  s.duplicates.same_contents = mode == Mode::Contents ? 1 : 0;
}

// Builds the expected heading line. The size is passed as finished text with its separators, and
// set is used by Contents alone, where a width of 2 turns 1 into "[ 1]". The width of 30 pads a
// short name on the left but never cuts a long one.
std::string Heading(Mode mode, const std::string& name, const std::string& size, int set = 0) {
  switch (mode) {
    case Mode::Name: return StringPrintf("  Identical (name): %30s", name.c_str());
    case Mode::Size: return StringPrintf("  Identical (size): %30s Size: %s", name.c_str(), size.c_str());
    case Mode::Contents:
      return StringPrintf("  Identical (contents): [%2i] %30s Size: %s", set, name.c_str(), size.c_str());
  }
  // The three modes return above; this gives the function a value on the path after the switch.
  return {};
}

// Maps drive C to a temporary tree and fixes the number format, so that expected lines do not
// depend on the machine. Each call of List works on a new session and a new list.
class DuplicateListingTest : public ::testing::Test {
 protected:
  DuplicateListingTest() {
    drives_.emplace("C=" + tree_.root());
    LoadNationalSettings(NationalValues{"1", ".", "1", ":", "."});  // sizes grouped 1.234.567
  }

  // Lists `files` (inserted in this order) in `mode`; returns the output.
  Lines List(Mode mode, const std::vector<File>& files) {
    // A new session starts with empty output and counters at 0. It is kept in the fixture after
    // the call so that a test can read the counters of that listing.
    session_ = std::make_unique<SearchSession>();
    SetMode(*session_, mode);
    ComparisonList list;
    for (const File& f : files) {
      ComparisonEntry e;
      e.full_name = f.full_name;
      e.size = f.size;
      list.Insert(e);
    }
    ListDuplicates(*session_, list);
    EXPECT_TRUE(list.empty()) << "the list is freed";
    return session_->output.LinesFrom(0);
  }

  // Members are destroyed in reverse order: the session goes first, and the drive map goes before
  // the tree whose root it names.
  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  std::unique_ptr<SearchSession> session_;
};

// Most expectations are built with Heading, so the helper itself is first checked against a line
// written out by hand: 25 blanks and the 5 letters of A.TXT make 30.
TEST_F(DuplicateListingTest, GroupsByNameAndSizeAndListsGroupsOfTwoOrMore) {
  // The name is right-aligned in 30 characters.
  ASSERT_EQ(Heading(Mode::Size, "A.TXT", "10"), "  Identical (size): " + std::string(25, ' ') + "A.TXT Size: 10");
  struct Case {
    const char* name;
    Mode mode;
    std::vector<File> files;
    Lines expected;
    uint64_t same;
  };
  const std::vector<File> three_a = {{"C:\\3\\A.TXT", 20}, {"C:\\2\\A.TXT", 10}, {"C:\\1\\A.TXT", 10}};
  // With three_a in Size mode the list order is 10, 10, 20 bytes: the first two form a group, and
  // the 20-byte file is left alone and not listed, so same is 2. In Name mode the size does not
  // split them and same is 3. In the README case the heading has the spelling of C:\a\README, the
  // first file listed, although the 1-byte C:\x\readme comes first in the comparison list.
  const Case cases[] = {
      {"same size: 'A.TXT' of 10, 10 and 20 bytes gives one group of the two 10-byte files", Mode::Size, three_a,
       {"", Heading(Mode::Size, "A.TXT", "10"), "C:\\1\\A.TXT", "C:\\2\\A.TXT"}, 2},
      {"name only: all three 'A.TXT' in one group, sorted by full name", Mode::Name, three_a,
       {"", Heading(Mode::Name, "A.TXT", ""), "C:\\1\\A.TXT", "C:\\2\\A.TXT", "C:\\3\\A.TXT"}, 3},
      {"names grouped ignoring case, listed in their own case", Mode::Name,
       {{"C:\\x\\readme", 1}, {"C:\\y\\ReadMe", 2}, {"C:\\a\\README", 3}, {"C:\\a\\other", 1}},
       {"", Heading(Mode::Name, "README", ""), "C:\\a\\README", "C:\\x\\readme", "C:\\y\\ReadMe"}, 3},
      {"a name of its own is not listed; groups follow in name order", Mode::Name,
       {{"C:\\1\\b", 1}, {"C:\\2\\b", 1}, {"C:\\1\\single", 1}, {"C:\\1\\a", 1}, {"C:\\2\\a", 1}},
       {"", Heading(Mode::Name, "a", ""), "C:\\1\\a", "C:\\2\\a", "", Heading(Mode::Name, "b", ""), "C:\\1\\b",
        "C:\\2\\b"},
       4},
      {"same size: two size groups of one name, sizes grouped with '.'", Mode::Size,
       {{"C:\\1\\x", 1234567}, {"C:\\2\\x", 5}, {"C:\\3\\x", 1234567}, {"C:\\4\\x", 5}},
       {"", Heading(Mode::Size, "x", "5"), "C:\\2\\x", "C:\\4\\x", "", Heading(Mode::Size, "x", "1.234.567"),
        "C:\\1\\x", "C:\\3\\x"},
       4},
      {"a long name is not cut by the width of 30", Mode::Name,
       {{"C:\\1\\" + std::string(40, 'n'), 1}, {"C:\\2\\" + std::string(40, 'n'), 1}},
       {"", "  Identical (name): " + std::string(40, 'n'), "C:\\1\\" + std::string(40, 'n'),
        "C:\\2\\" + std::string(40, 'n')},
       2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List(c.mode, c.files), c.expected) << c.name;
    // The total counts every file in the list, while the count of same files takes only those that
    // were listed in a group.
    EXPECT_EQ(session_->state.ulTotalFilesCnt.load(), c.files.size()) << c.name;
    EXPECT_EQ(session_->state.ulSameFilesCnt.load(), c.same) << c.name;
  }
  EXPECT_TRUE(desktop_.errors().empty());
}

// The message belongs to a full group that is followed by another file of the same name. Exactly
// 500 files therefore give none, and 1001 give two: the second full group is followed by a single
// file, which is announced by the message but not listed.
TEST_F(DuplicateListingTest, AGroupHoldsAtMost500FilesAndSaysSoWhenMoreFollow) {
  const std::string message =
      "Only 500 identical files with the name Same.txt have been listed.There are more files with that name!";
  struct Case {
    std::size_t files;
    std::size_t listed;
    std::size_t messages;
  };
  // 500: one full group; 501: the last file is a group of its own, not
  // listed; 1002: two full groups and one of two.
  const Case cases[] = {{500, 500, 0}, {501, 500, 1}, {1001, 1000, 2}, {1002, 1002, 2}};
  for (const Case& c : cases) {
    desktop_.Clear();
    std::vector<File> files;
    // Four digits are enough for the largest case, so the directories differ and have equal width.
    // Name and size are the same throughout, which leaves the cap as the only thing that can split
    // the files.
    for (std::size_t i = 0; i < c.files; ++i) files.push_back({StringPrintf("C:\\d%04zu\\Same.txt", i), 7});
    const Lines out = List(Mode::Name, files);
    Lines listed;
    std::size_t headings = 0;
    for (const std::string& line : out) {
      if (line.starts_with("C:\\")) listed.push_back(line);
      if (line.starts_with("  Identical (name):")) ++headings;
    }
    EXPECT_EQ(listed.size(), c.listed) << c.files << " files";
    // Division rounded up: 500 listed files need 999 / 500 = 1 heading, 1000 need 1499 / 500 = 2,
    // and 1002 need 1501 / 500 = 3.
    EXPECT_EQ(headings, (c.listed + kGroupMax - 1) / kGroupMax) << c.files << " files";
    EXPECT_EQ(desktop_.errors(), Lines(c.messages, message)) << c.files << " files";
    EXPECT_EQ(session_->state.ulTotalFilesCnt.load(), c.files);
    EXPECT_EQ(session_->state.ulSameFilesCnt.load(), c.listed);
    // Sorting brings equal names next to each other, which adjacent_find needs to detect a file
    // listed twice.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "no file listed twice";
  }
}

TEST_F(DuplicateListingTest, ContentsModeListsEachSetOfIdenticalFilesNumberedFrom1) {
  for (const char* dir : {"1", "2", "3", "4", "5"}) tree_.MakeDir(dir);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, contents
    Lines expected;
  };
  // In the case of two sets the list order is 5, 4, 3, 2, 1. File 5 (cccc) matches nothing and
  // uses up no number; 4 matches 2 and they become set 1; 3 matches 1 and they become set 2.
  // Within a set the files are then listed by full name, so 2 stands before 4.
  const Case cases[] = {
      {"two of three identical: [ 1] lists exactly those two",
       {{"3/A.TXT", "0123456789"}, {"1/A.TXT", "0123456789"}, {"2/A.TXT", "012345678X"}},
       {"", Heading(Mode::Contents, "A.TXT", "10", 1), "C:\\1\\A.TXT", "C:\\3\\A.TXT"}},
      {"two sets in one group, numbered in the list order of their first file (the later insert first)",
       {{"1/k", "bbbb"}, {"2/k", "aaaa"}, {"3/k", "bbbb"}, {"4/k", "aaaa"}, {"5/k", "cccc"}},
       {"", Heading(Mode::Contents, "k", "4", 1), "C:\\2\\k", "C:\\4\\k", "", Heading(Mode::Contents, "k", "4", 2),
        "C:\\1\\k", "C:\\3\\k"}},
      {"all different: nothing listed", {{"1/d", "ab"}, {"2/d", "ba"}}, {}},
      {"empty files of the same name are identical", {{"1/e", ""}, {"2/e", ""}},
       {"", Heading(Mode::Contents, "e", "0", 1), "C:\\1\\e", "C:\\2\\e"}},
  };
  for (const Case& c : cases) {
    std::vector<File> files;
    for (const auto& [path, contents] : c.files) {
      tree_.Write(path, contents);
      std::string dos = "C:\\" + path;
      // Each path has exactly one slash, so replacing the first is enough: 3/A.TXT becomes
      // C:\3\A.TXT.
      dos[dos.find('/')] = '\\';
      // The size must be the real length of the file, since it forms the groups and the comparison
      // reads no further than the size it is given.
      files.push_back({dos, contents.size()});
    }
    const Lines out = List(Mode::Contents, files);
    EXPECT_EQ(out, c.expected) << c.name;
    // Headings and blank lines do not start with the drive, so this counts file lines only.
    const auto listed = std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.starts_with("C:\\"); });
    EXPECT_EQ(session_->state.ulSameFilesCnt.load(), static_cast<uint64_t>(listed)) << c.name;
  }
  EXPECT_TRUE(desktop_.errors().empty());
}

// The two state lines follow the comparison: the first names the file
// being compared, the second the file it is compared with; at the end the
// second says the list is being freed, then is cleared.
TEST_F(DuplicateListingTest, StateLinesShowTheComparedFilesAndTheFreeing) {
  // Both state lines are recorded in one sequence, marked 1 and 2, so the test checks how their
  // changes interleave and not just the texts of each.
  struct StateLines final : SearchView {
    void ShowSearchMask(std::string_view text) override { shown.push_back("1 " + std::string(text)); }
    void ShowSecondState(std::string_view text) override { shown.push_back("2 " + std::string(text)); }
    Lines shown;
  } view;
  for (const char* dir : {"1", "2", "3"}) tree_.MakeDir(dir);
  tree_.Write("1/f", "same");
  tree_.Write("2/f", "same");
  tree_.Write("3/f", "diff");
  // The session is set up here and not through List, because the view must be attached before the
  // listing starts.
  session_ = std::make_unique<SearchSession>();
  session_->SetView(&view);
  SetMode(*session_, Mode::Contents);
  ComparisonList list;
  for (const char* name : {"C:\\1\\f", "C:\\2\\f", "C:\\3\\f"}) {
    ComparisonEntry e;
    e.full_name = name;
    // Both "same" and "diff" have 4 bytes, so the three files share one group and only their
    // contents can tell them apart.
    e.size = 4;
    list.Insert(e);
  }
  ListDuplicates(*session_, list);
  // The list order is the later insert first: 3, 2, 1. 3 matches neither;
  // 2 and 1 are identical, so 1 is not compared again.
  EXPECT_EQ(view.shown, (Lines{"1 C:\\3\\f", "2 C:\\2\\f", "2 C:\\1\\f", "1 C:\\2\\f", "2 C:\\1\\f",
                               "2 Freeing linked list...", "2 "}));
}

TEST_F(DuplicateListingTest, PathCheckListsFilesInASearchPathFirst) {
  struct Case {
    const char* name;
    std::vector<int16_t> in_path;  // flags of C:\1\f, C:\2\f, C:\3\f
    Lines expected;
    uint64_t in, out;
  };
  // The wording follows the number of files in a section: "File   IS" for one and "Files ARE" for
  // several, padded to the same width. A section without files gets no heading.
  const Case cases[] = {
      {"two in, one not", {1, 0, 1},
       {"", Heading(Mode::Name, "f", ""), "?? Files ARE included in a search path.", "C:\\1\\f",
        "C:\\3\\f", "!! File  NOT included in a search path.", "C:\\2\\f"},
       2, 1},
      {"one in, two not", {0, 1, 0},
       {"", Heading(Mode::Name, "f", ""), "?? File   IS included in a search path.", "C:\\2\\f",
        "!! Files NOT included in a search path.", "C:\\1\\f", "C:\\3\\f"},
       1, 2},
      {"none in: no heading of files in a path", {0, 0, 0},
       {"", Heading(Mode::Name, "f", ""), "!! Files NOT included in a search path.", "C:\\1\\f",
        "C:\\2\\f", "C:\\3\\f"},
       0, 3},
  };
  for (const Case& c : cases) {
    SearchSession s;
    SetMode(s, Mode::Name);
    s.duplicates.path_check = 1;
    // The group is built by hand with its flags already set, so ListGroup is tested without
    // reading any CONFIG.SYS.
    std::vector<GroupEntry> group;
    for (std::size_t i = 0; i < c.in_path.size(); ++i) {
      GroupEntry e;
      e.full_name = StringPrintf("C:\\%zu\\f", i + 1);
      e.name = "f";
      e.size = 1;
      e.in_path = c.in_path[i];
      group.push_back(e);
    }
    ListGroup(s, group);
    EXPECT_EQ(s.output.LinesFrom(0), c.expected) << c.name;
    EXPECT_EQ(s.state.ulInPathFilesCnt.load(), c.in) << c.name;
    EXPECT_EQ(s.state.ulNotInPathFilesCnt.load(), c.out) << c.name;
    // With the path check on, each listed file falls into exactly one of the two sections, so
    // their counts add up to the count of same files.
    EXPECT_EQ(s.state.ulSameFilesCnt.load(), c.in + c.out) << c.name;
  }
}

TEST_F(DuplicateListingTest, AStopRequestEndsTheListingAndStillFreesTheList) {
  SearchSession s;
  SetMode(s, Mode::Name);
  ComparisonList list;
  for (const char* name : {"C:\\1\\a", "C:\\2\\a", "C:\\1\\b", "C:\\2\\b"}) {
    ComparisonEntry e;
    e.full_name = name;
    list.Insert(e);
  }
  // The stop is requested before the listing begins. Without it the groups a and b, two files
  // each, would both be listed; with it there is no output and no count, yet the list must still
  // be emptied.
  s.state.stop.sErr = 1;
  ListDuplicates(s, list);
  EXPECT_TRUE(s.output.LinesFrom(0).empty());
  EXPECT_EQ(s.state.ulSameFilesCnt.load(), 0u);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace vyx
