// The count table and its filling: drive and path rows, the limit of 100
// path rows, the reset, and many text-search threads counting at once.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "records/search_context.h"
#include "records/search_view.h"
#include "results/search_report.h"
#include "results/search_run.h"

namespace vyx {
namespace {

// Counts refresh calls in an atomic, since CountFile reaches the view from several threads at once
// in the last test.
class CountingView final : public SearchView {
 public:
  void RefreshCounters() override { ++refreshes; }
  std::atomic<int> refreshes{0};
};

FileJob JobFor(std::string file_name) {
  FileJob job;
  job.context.file_name = std::move(file_name);
  return job;
}

TEST(CountTable, DriveRowsFollowTheLetter) {
  struct Case {
    char letter;
    std::optional<std::size_t> row;
  };
  // '@' and '[' are the characters right before 'A' and right after 'Z', and '\xC4' is negative
  // where char is signed, so an unchecked letter - 'A' would give a wrong row for them.
  const Case cases[] = {{'A', 0}, {'c', 2}, {'C', 2}, {'Z', 25}, {'z', 25}, {'1', std::nullopt},
                        {'@', std::nullopt}, {'[', std::nullopt}, {'\xC4', std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(CountTable::DriveRow(c.letter), c.row) << "letter " << c.letter;
}

TEST(CountTable, PathRowsAreHandedOutInOrderUpToTheLastRow) {
  CountTable table;
  // The caller holds the next free row and PathRow moves it on when it hands out a new one: 26 and
  // 27 go to the first two directories, the repeated one changes nothing, and the lower-case text
  // takes 28.
  uint16_t next_free = kFirstPathCountRow;
  EXPECT_EQ(table.PathRow("C:\\BIN", next_free), 26u);
  EXPECT_EQ(table.PathRow("C:\\USR", next_free), 27u);
  EXPECT_EQ(table.PathRow("C:\\BIN", next_free), 26u) << "a known directory keeps its row";
  EXPECT_EQ(table.PathRow("c:\\bin", next_free), 28u) << "path texts are compared exactly";
  EXPECT_EQ(next_free, 29u);
  // Rows 29 to 125 take these 97 directories, D:\i landing in row 29 + i, so D:\96 gets the last
  // row and D:\5 is found in row 34.
  for (int i = 0; i < 97; ++i) table.PathRow("D:\\" + std::to_string(i), next_free);
  EXPECT_EQ(next_free, kCountRows);
  EXPECT_EQ(table.Row(125).path, "D:\\96");
  EXPECT_EQ(table.PathRow("E:\\ONE MORE", next_free), std::nullopt);
  EXPECT_EQ(table.PathRow("D:\\5", next_free), 34u) << "known directories still find their rows when full";
  EXPECT_EQ(next_free, kCountRows);
}

TEST(CountFile, AddsTheFileToItsDriveRow) {
  SearchRun session;
  CountingView view;
  session.SetView(&view);
  session.state.iTxtSrchUpBound = 3;
  ResetCounts(session);
  CountFile(session, JobFor("C:\\A.TXT"), {4, 0, 2, 0, 0});
  CountFile(session, JobFor("c:\\DIR\\B.TXT"), {1, 5, 0, 0, 0});
  CountFile(session, JobFor("D:\\C.TXT"), {0, 0, 1, 0, 0});
  CountFile(session, JobFor("E:\\D.TXT"), {0, 0, 0, 9, 9});  // slots beyond iTxtSrchUpBound are not counted
  // A network name starts with a backslash, not a drive letter, so it gets no row but still counts
  // in ulActionCnt.
  CountFile(session, JobFor("\\\\SERVER\\E.TXT"), {1, 0, 0, 0, 0});

  const CountRow& c = session.counts.Row(2);
  EXPECT_EQ(c.file_count, 2u);
  // Slot by slot: 4+1, 0+5 and 2+0 occurrences. files counts a file once for each string found in
  // it, so slot 0 has both files and slots 1 and 2 have one each.
  EXPECT_EQ(c.occurrences, (std::array<uint64_t, 5>{5, 5, 2, 0, 0}));
  EXPECT_EQ(c.files, (std::array<uint64_t, 5>{2, 1, 1, 0, 0}));
  // Total(n) adds the first n slots: 5+5+2 for three, 5 for one.
  EXPECT_EQ(c.Total(3), 12u);
  EXPECT_EQ(c.Total(1), 5u);
  const CountRow& d = session.counts.Row(3);
  EXPECT_EQ(d.file_count, 1u);
  EXPECT_EQ(d.occurrences, (std::array<uint64_t, 5>{0, 0, 1, 0, 0}));
  // The file itself is counted although none of its counted slots holds a hit.
  const CountRow& e = session.counts.Row(4);
  EXPECT_EQ(e.file_count, 1u);
  EXPECT_EQ(e.occurrences, (std::array<uint64_t, 5>{}));
  EXPECT_EQ(e.files, (std::array<uint64_t, 5>{}));
  EXPECT_EQ(session.state.ulActionCnt.load(), 5u) << "every found file is counted, with a row or without";
  EXPECT_EQ(view.refreshes.load(), 5);
  EXPECT_EQ(session.state.usCountIndex.load(), kFirstPathCountRow) << "drive mode takes no path row";
}

TEST(CountFile, EnvironmentSearchCountsOnlyTheFirst100Directories) {
  SearchRun session;
  session.state.iEnv = 1;
  session.state.iTxtSrchUpBound = 1;
  ResetCounts(session);
  // 105 directories with two files each make 210 actions; directories 0 to 99 fill rows 26 to 125,
  // and the last five find no row.
  for (int dir = 0; dir < 105; ++dir) {
    const std::string directory = "C:\\PATH\\DIR" + std::to_string(dir);
    CountFile(session, JobFor(directory + "\\ONE.EXE"), {1, 0, 0, 0, 0});
    CountFile(session, JobFor(directory + "\\TWO.EXE"), {2, 0, 0, 0, 0});
  }
  EXPECT_EQ(session.state.usCountIndex.load(), kCountRows);
  EXPECT_EQ(session.state.ulActionCnt.load(), 210u);
  for (std::size_t row = kCountDriveRows; row < kCountRows; ++row) {
    const CountRow& r = session.counts.Row(row);
    const std::string expected_path = "C:\\PATH\\DIR" + std::to_string(row - kCountDriveRows);
    // One thread counts here, so rows follow the order of first appearance. The two files of a
    // directory share its row, giving 1+2 occurrences.
    EXPECT_EQ(r.path, expected_path) << "row " << row;
    EXPECT_EQ(r.file_count, 2u) << "row " << row;
    EXPECT_EQ(r.occurrences[0], 3u) << "row " << row;
    EXPECT_EQ(r.files[0], 2u) << "row " << row;
  }
  EXPECT_EQ(session.counts.Row(2).file_count, 0u) << "environment files never count on their drive row";
}

TEST(ResetCounts, ClearsEveryColumnAndThePathRows) {
  SearchRun session;
  session.state.iEnv = 1;
  session.state.iTxtSrchUpBound = 5;
  ResetCounts(session);
  CountFile(session, JobFor("C:\\BIN\\X.EXE"), {1, 2, 3, 4, 5});
  // Switching modes fills a drive row as well as the path row taken above, so that the reset has
  // both kinds to clear.
  session.state.iEnv = 0;
  CountFile(session, JobFor("D:\\X.EXE"), {1, 2, 3, 4, 5});

  // The next search uses fewer strings; no count of the last one may remain.
  session.state.iTxtSrchUpBound = 1;
  ResetCounts(session);
  for (std::size_t row = 0; row < kCountRows; ++row) {
    const CountRow& r = session.counts.Row(row);
    EXPECT_EQ(r.occurrences, (std::array<uint64_t, 5>{})) << "row " << row;
    EXPECT_EQ(r.files, (std::array<uint64_t, 5>{})) << "row " << row;
    EXPECT_EQ(r.file_count, 0u) << "row " << row;
    EXPECT_TRUE(r.path.empty()) << "row " << row;
  }
  EXPECT_EQ(session.state.usCountIndex.load(), kFirstPathCountRow);
}

TEST(CountFile, EightThreadsAtOnceCountEveryFileExactlyOnce) {
  constexpr int kThreads = 8;
  constexpr int kFilesPerThread = 4000;
  constexpr int kDirectories = 40;

  for (const int16_t env : {int16_t{0}, int16_t{1}}) {
    SearchRun session;
    CountingView view;
    session.SetView(&view);
    session.state.iEnv = env;
    session.state.iTxtSrchUpBound = 2;
    ResetCounts(session);
    {
      std::latch start(kThreads);  // all threads count at the same time
      // The jthreads join when this block ends, so the totals below are read after all counting is
      // done. Declared after start, they are also destroyed before it.
      std::vector<std::jthread> threads;
      for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&session, &start, t] {
          start.arrive_and_wait();
          for (int f = 0; f < kFilesPerThread; ++f) {
            // Each thread goes through all 40 directories 100 times, shifted by its number, so
            // different threads soon ask for the same new directory.
            const int dir = (f + t) % kDirectories;
            // Even directories lie on C: and odd ones on D:, so each drive gets 16000 of the 32000
            // files.
            const char drive = static_cast<char>('C' + dir % 2);
            const std::string name =
                std::string{drive} + ":\\D" + std::to_string(dir) + "\\F" + std::to_string(t) + "_" + std::to_string(f);
            CountFile(session, JobFor(name), {1, 2, 0, 0, 0});
          }
        });
      }
    }
    const uint64_t total_files = kThreads * kFilesPerThread;
    const std::string mode = env ? "environment mode" : "drive mode";
    EXPECT_EQ(session.state.ulActionCnt.load(), total_files) << mode;
    EXPECT_EQ(view.refreshes.load(), static_cast<int>(total_files)) << mode;

    uint64_t files = 0, occurrences1 = 0, occurrences2 = 0;
    // Two threads that register the same directory at once must end up with one row; a second row
    // would show as a failed insert.
    std::set<std::string> paths;
    for (std::size_t row = 0; row < kCountRows; ++row) {
      const CountRow& r = session.counts.Row(row);
      files += r.file_count;
      occurrences1 += r.occurrences[0];
      occurrences2 += r.occurrences[1];
      // Every job has a hit in slot 0, so the two counts agree in each row, including the
      // untouched ones at 0.
      EXPECT_EQ(r.files[0], r.file_count) << mode << ", row " << row;
      if (!r.path.empty()) {
        EXPECT_TRUE(paths.insert(r.path).second) << mode << ": " << r.path << " has two rows";
      }
    }
    EXPECT_EQ(files, total_files) << mode;
    EXPECT_EQ(occurrences1, total_files) << mode;
    EXPECT_EQ(occurrences2, 2 * total_files) << mode;
    if (env) {
      EXPECT_EQ(paths.size(), static_cast<std::size_t>(kDirectories)) << mode;
      // Rows 26 to 65 are taken, so the next free one is 66.
      EXPECT_EQ(session.state.usCountIndex.load(), kFirstPathCountRow + kDirectories) << mode;
    } else {
      EXPECT_EQ(session.counts.Row(2).file_count, total_files / 2) << mode;
      EXPECT_EQ(session.counts.Row(3).file_count, total_files / 2) << mode;
    }
  }
}

}  // namespace
}  // namespace vyx
