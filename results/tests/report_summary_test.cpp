// The summary table of the report, built from files counted by CountFile.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "records/search_context.h"
#include "results/search_report.h"
#include "results/search_run.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// The whole expected output when no row has an occurrence: the box replaces title, column heads
// and rows, and its two leading blank lines are compared too.
const Lines kNothingFound = {
    "",
    "",
    "       *******************************************",
    "       ***                                     ***",
    "       **                                       **",
    "       *   Nothing has been found matching your  *",
    "       *   search specifications.                *",
    "       **                                       **",
    "       ***                                     ***",
    "       *******************************************",
};

// The two titles differ only in the last word: Drive heads rows labelled by drive (iEnv 0), Path
// those labelled by directory (iEnv 1).
const std::string kDriveTitle = "Summary   String1   String2   String3   String4   String5   Drive";
const std::string kPathTitle = "Summary   String1   String2   String3   String4   String5   Path";
const std::string kColumns = "File Tot  Tot  File Tot  File Tot  File Tot  File Tot  File";

struct CountedFile {
  std::string name;
  PerString<uint64_t> occurrences;
};

TEST(ReportSummaryTable, ListsTheRowsThatTheOptionsAskFor) {
  struct Case {
    const char* name;
    int16_t env;
    int16_t verbose;
    std::vector<char> drives;
    std::vector<CountedFile> files;
    Lines expected;
  };
  // C: holds one file without a hit and D: two files with hits, so the verbose option and the
  // drive selection each change which rows appear.
  const std::vector<CountedFile> c_without_d_with = {
      {"C:\\NOT.TXT", {0, 0, 0, 0, 0}},
      {"D:\\A.TXT", {3, 1, 0, 0, 0}},
      {"D:\\B.TXT", {0, 4, 0, 0, 0}},
  };
  // After the file count and the total come five pairs of occurrences and files. String1 occurs 3
  // times in 1 file, String2 1 + 4 = 5 times in 2 files, and 3 + 5 gives the total 8.
  const std::string d_line = "   2    8    3    1    5    2    0    0    0    0    0    0 D:";
  // The file count is 1 although nothing was found: files without a hit are counted too.
  const std::string c_line = "   1    0    0    0    0    0    0    0    0    0    0    0 C:";
  // In the environment cases the directory is the row key: A.EXE and C share C:\BIN, giving 2
  // files and 1 + 2 = 3 occurrences. The verbose one selects no drive and still expects rows.
  const Case cases[] = {
      {"drive without occurrences hidden", 0, 0, {'C', 'D'}, c_without_d_with, {kDriveTitle, kColumns, d_line}},
      {"drive without occurrences shown when verbose", 0, 1, {'C', 'D'}, c_without_d_with,
       {kDriveTitle, kColumns, c_line, d_line}},
      {"selection order decides the row order", 0, 1, {'D', 'C'}, c_without_d_with,
       {kDriveTitle, kColumns, d_line, c_line}},
      {"unselected drive with counts is not listed", 0, 0, {'C'}, c_without_d_with, kNothingFound},
      {"nothing found shows the box", 0, 0, {'C', 'D'}, {}, kNothingFound},
      {"nothing found shows the box even when verbose", 0, 1, {'C'}, {{"C:\\X", {0, 0, 0, 0, 0}}}, kNothingFound},
      {"wide numbers are not cut", 0, 0, {'E'}, {{"E:\\BIG", {123456, 0, 0, 0, 0}}},
       {kDriveTitle, kColumns, "   1 123456 123456    1    0    0    0    0    0    0    0    0 E:"}},
      {"environment rows are labelled with their path",
       1,
       0,
       {'C'},
       {{"C:\\BIN\\A.EXE", {1, 0, 0, 0, 0}}, {"C:\\USR\\LIB\\B.SO", {0, 0, 0, 0, 0}}, {"C:\\BIN\\C", {0, 2, 0, 0, 0}}},
       {kPathTitle, kColumns, "   2    3    1    1    2    1    0    0    0    0    0    0 C:\\BIN"}},
      {"environment rows when verbose",
       1,
       1,
       {},
       {{"C:\\BIN\\A.EXE", {1, 0, 0, 0, 0}}, {"C:\\USR\\LIB\\B.SO", {0, 0, 0, 0, 0}}},
       {kPathTitle, kColumns, "   1    1    1    1    0    0    0    0    0    0    0    0 C:\\BIN",
        "   1    0    0    0    0    0    0    0    0    0    0    0 C:\\USR\\LIB"}},
  };
  for (const Case& c : cases) {
    SearchRun session;
    session.state.iEnv = c.env;
    session.state.options.verbose_search_results = c.verbose;
    // Two searched strings cover every non-zero count in the cases; later strings would not enter
    // the total.
    session.state.iTxtSrchUpBound = 2;
    session.selection.drives = c.drives;
    ResetCounts(session);
    for (const CountedFile& f : c.files) {
      FileJob job;
      job.context.file_name = f.name;
      CountFile(session, job, f.occurrences);
    }
    EXPECT_EQ(SummaryTableLines(session), c.expected) << c.name;
  }
}

TEST(ReportSummaryTable, RowTotalSumsOnlyTheSearchedStrings) {
  SearchRun session;
  session.selection.drives = {'C'};
  session.state.iTxtSrchUpBound = 1;
  ResetCounts(session);
  // Counts of a string beyond iTxtSrchUpBound cannot come from CountFile;
  // put them into the row directly to see that the total ignores them.
  CountRow& row = session.counts.Row(2);
  row.file_count = 1;
  row.occurrences = {0, 7, 0, 0, 0};
  row.files = {0, 1, 0, 0, 0};
  // The 7 occurrences of String2 lie beyond the bound of 1, so the total is 0 and the row counts
  // as empty.
  EXPECT_EQ(SummaryTableLines(session), kNothingFound);
  // Two hits of String1 bring the row back: its total is 2, not 9, yet the String2 columns still
  // print 7 and 1.
  row.occurrences[0] = 2;
  row.files[0] = 1;
  EXPECT_EQ(SummaryTableLines(session),
            (Lines{kDriveTitle, kColumns, "   1    2    2    1    7    1    0    0    0    0    0    0 C:"}));
}

}  // namespace
}  // namespace vyx
