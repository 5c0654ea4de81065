// Whole searches in the duplicate and N-extreme modes, through the search
// driver with the comparison modes installed: the contents mode over a
// generated tree checked against hashes computed here, the notice that
// cancels, the statistics in the report, and both modes at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "compare/comparison_modes.h"
#include "platform/ascii_upper.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "settings/national.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;
using Group = std::set<std::string>;

constexpr const char* kNotice =
    "You are searching for duplicate files now. VYX V7.5c will search all files on the specified drives and sort "
    "them. This will take a while. ";

// FNV-1a, 64 bits: the test's own fingerprint of a file's bytes.
uint64_t Fingerprint(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

class ComparisonSearchTest : public ::testing::Test {
 protected:
  ComparisonSearchTest() {
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    tree_.MakeDir("one");
    tree_.MakeDir("two");
    drives_.emplace("C=" + tree_.root());
  }

  // Runs a search of drive C with pattern "*", the notice answered with
  // `notice`; returns the output list.
  Lines Run(const std::function<void(SearchSession&)>& request, Answer notice = Answer::Ok) {
    session_ = std::make_unique<SearchSession>();
    InstallComparisonModes(*session_);
    session_->selection.drives = {'C'};
    session_->state.pszDosPattern = "*";
    request(*session_);
    desktop_.Clear();
    desktop_.QueueAnswer(notice);
    EXPECT_EQ(StartSearch(*session_), StartResult::Started);
    WaitForSearch(*session_);
    return session_->output.LinesFrom(0);
  }

  // The groups of a contents listing: the files after each heading.
  static std::vector<Group> ListedGroups(const Lines& out) {
    std::vector<Group> groups;
    for (const std::string& line : out) {
      if (line.starts_with("  Identical (contents): [")) groups.emplace_back();
      if (line.starts_with("C:\\")) {
        EXPECT_FALSE(groups.empty()) << "a file before any heading: " << line;
        if (!groups.empty()) groups.back().insert(line);
      }
    }
    return groups;
  }

  std::string HostPath(const std::string& dos) const {
    std::string host = tree_.root() + "/" + dos.substr(3);
    for (char& c : host) c = c == '\\' ? '/' : c;
    return host;
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  std::unique_ptr<SearchSession> session_;
};

TEST_F(ComparisonSearchTest, ContentsGroupsAreExactlyTheSetsOfEqualNameSizeAndBytes) {
  // Names that recur in several cases, bodies that share sizes but not
  // bytes, and bodies longer than one 64 KB chunk that differ only at the end.
  const Lines names = {"a.txt", "A.TXT", "a.Txt", "b.dat", "B.DAT", "readme", "ReadMe", "x", "unique"};
  std::string big(70'000, 'q');
  std::string big_other = big;
  big_other.back() = 'r';
  const Lines bodies = {"", "x", "y", "hello", "hellO", "0123456789", "9876543210", big, big_other};
  std::mt19937 rng(20240307);
  std::map<std::string, std::string> written;  // DOS name -> bytes
  for (int d = 0; d < 12; ++d) {
    const std::string dir = "d" + std::to_string(d) + (d % 3 == 0 ? "/sub" : "");
    tree_.MakeDir(dir);
    for (const std::string& name : names) {
      if (rng() % 3 == 0) continue;
      const std::string& body = bodies[rng() % bodies.size()];
      tree_.Write(dir + "/" + name, body);
      std::string dos = "C:\\" + dir + "\\" + name;
      for (char& c : dos) c = c == '/' ? '\\' : c;
      written[dos] = body;
    }
  }
  // The expected groups, from the test's own reading of the tree.
  std::map<std::tuple<std::string, uint64_t, uint64_t>, Group> by_key;
  for (const auto& [dos, body] : written) {
    std::ifstream in(HostPath(dos), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string name = dos.substr(dos.rfind('\\') + 1);
    by_key[{UpperAscii(name), bytes.str().size(), Fingerprint(bytes.str())}].insert(dos);
  }
  std::set<Group> expected;
  uint64_t expected_same = 0;
  for (const auto& [key, files] : by_key) {
    if (files.size() < 2) continue;
    expected.insert(files);
    expected_same += files.size();
  }
  ASSERT_GE(expected.size(), 5u) << "the tree should hold several groups";

  const Lines out = Run([](SearchSession& s) {
    s.duplicates.on = 1;
    s.duplicates.same_size = 1;
    s.duplicates.same_contents = 1;
  });
  const std::vector<Group> listed = ListedGroups(out);
  EXPECT_EQ(std::set<Group>(listed.begin(), listed.end()), expected);
  EXPECT_EQ(listed.size(), expected.size()) << "no group listed twice";
  EXPECT_EQ(session_->state.ulSameFilesCnt.load(), expected_same);
  EXPECT_EQ(session_->state.ulTotalFilesCnt.load(), written.size());
  EXPECT_EQ(desktop_.questions(), (Lines{std::string(kNotice) +
                                         "After this search files with same names and sizes will be compared "
                                         "against each other. "}));
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(ComparisonSearchTest, CancelledNoticeSearchesNoFileAndStillEndsTheReport) {
  tree_.Write("one/A.TXT", "a");
  tree_.Write("two/A.TXT", "a");
  const Lines out = Run([](SearchSession& s) { s.duplicates.on = 1; }, Answer::Cancel);
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(Lines(out.begin() + 3, out.end()),
            (Lines{"Files Found on each Drive...", "  There are 0 identical files among 0 searched files. (0 %)"}));
  EXPECT_EQ(session_->state.ulSearchCnt.load(), 0u);
  EXPECT_EQ(session_->state.iSearchState.load(), 0);
}

TEST_F(ComparisonSearchTest, NameModeReportsItsLineAndStatisticsAboveTheGroups) {
  tree_.Write("one/A.TXT", "a");
  tree_.Write("two/a.txt", "bb");
  tree_.Write("two/other", "c");
  const Lines out = Run([](SearchSession& s) {
    s.duplicates.on = 1;
    s.state.options.verbose_search_results = 1;
  });
  const Lines tail = {"Search for files with same names.",
                      "Files Matching Search Criteria:",
                      "  There are 2 identical files among 3 searched files. (66 %)",
                      "",
                      "  Identical (name): " + std::string(25, ' ') + "A.TXT",
                      "C:\\one\\A.TXT",
                      "C:\\two\\a.txt"};
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(Lines(out.end() - static_cast<long>(tail.size()), out.end()), tail);
}

TEST_F(ComparisonSearchTest, BothModesAtOnceListEachFromItsOwnList) {
  tree_.Write("one/A.TXT", "1234");
  tree_.Write("two/A.TXT", "1234");
  tree_.Write("tiny", "1");
  tree_.Write("mid", std::string(100, 'm'));
  tree_.Write("huge", std::string(5000, 'h'));
  const Lines out = Run([](SearchSession& s) {
    s.duplicates.on = 1;
    s.duplicates.same_size = 1;
    ExtremeFiles& ex = s.state.extremes;
    ex.on = 1;
    ex.oldest = 0;
    ex.largest = 1;
    ex.count = 2;
  });
  Lines files;
  for (const std::string& line : out) {
    if (line.starts_with("C:\\")) files.push_back(line);
  }
  // The duplicate group, then the two largest files.
  EXPECT_EQ(files, (Lines{"C:\\one\\A.TXT", "C:\\two\\A.TXT", "C:\\huge", "C:\\mid"}));
  EXPECT_NE(std::find(out.begin(), out.end(), "Search the 2 largest files"), out.end());
  // The statistics keep the count of files the duplicate finder read.
  EXPECT_NE(std::find(out.begin(), out.end(), "  There are 2 identical files among 5 searched files. (40 %)"), out.end());
}

}  // namespace
}  // namespace vyx
