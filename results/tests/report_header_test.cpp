// The report frame: the header written at the start, the summary table and
// the end time written at the end, the start-time text and the end steps.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "records/search_context.h"
#include "records/search_view.h"
#include "results/search_report.h"
#include "results/search_run.h"
#include "settings/national.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// Counts the end notifications, so a test can tell one call from none or several.
class EndingView final : public SearchView {
 public:
  void SearchEnded() override { ++ended; }
  std::atomic<int> ended{0};
};

const std::string kTitle = "+++  VYX V7.5c Search Report        +++";
// The trailing blank belongs to the line. Minutes and seconds have two digits, while day, month
// and the last time field are written without a leading zero.
const std::string kStart = "Runtime Start: Date: 7.3.2024 Time:  14:05:08:4 ";
const std::string kEnd = "Runtime End:   Date: 7.3.2024 Time:  15:30:00:99 ";

// Gives each test a fresh run with fixed national settings, a scripted clock and a counting view,
// so whole report lines can be compared as text.
class ReportFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Day-month-year with "." and a 24-hour clock with ":", whatever the host locale.
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    // The first reading is the start of the search, every later one its end.
    session.SetClock([this] {
      // The counter is raised with each reading, so an additional clock reading before the start
      // line is written would put the end time there.
      return clock_readings++ == 0 ? DateTime{2024, 3, 7, 14, 5, 8, 4, 4} : DateTime{2024, 3, 7, 15, 30, 0, 99, 4};
    });
    session.SetView(&view);
  }

  // Stands in for a search that found one file: the name goes to the end of the list, and the
  // occurrences, one number per text string, go into the counts.
  void CountFoundFile(const std::string& name, PerString<uint64_t> occurrences) {
    FileJob job;
    job.context.file_name = name;
    session.output.AppendOutputLine(name);
    CountFile(session, job, occurrences);
  }

  SearchRun session;
  EndingView view;
  int clock_readings = 0;
};

TEST_F(ReportFrame, StartReportReplacesTheListByTheHeader) {
  // A leftover line and a moved insert index: both must be gone after StartReport, which leaves
  // three header lines, the index 3 and the first line selected.
  session.output.AppendOutputLine("left from the last search");
  session.output.SetListBoxIndex(1);
  StartReport(session);
  EXPECT_EQ(session.output.LinesFrom(0), (Lines{kTitle, kStart, "Runtime End:   "}));
  EXPECT_EQ(session.output.iListBoxIndex(), 3u);
  EXPECT_EQ(session.output.Selected(), std::optional<std::size_t>(0));
  // The start text is read back from the list, so it depends on the start line being in its place.
  EXPECT_EQ(RuntimeStartText(session), "Runtime Start: Date: 7.3.2024 Time:  14:05:08:4 ");
}

TEST_F(ReportFrame, TextSearchEndsWithTheSummaryAfterTheHeader) {
  session.state.iSearchState = 1;
  session.state.iSearchFilesGlobal = 1;
  session.state.iTxtSrchUpBound = 2;
  session.state.suchpattern = "*.TXT";
  session.selection.drives = {'C', 'D', 'E'};
  // The counts are reset before the report starts and before the first file is counted.
  ResetCounts(session);
  StartReport(session);
  // Occurrences 3 and 1 give a total of 4 and one file for each of the two strings, as in the row
  // for C: below. The file on D: has no occurrence, so it stays in the list but gets no row.
  CountFoundFile("C:\\A.TXT", {3, 1, 0, 0, 0});
  CountFoundFile("D:\\NOT.TXT", {0, 0, 0, 0, 0});
  PatternLines(session);  // the option summary, inserted before the end of the report

  std::vector<std::string> order;
  EndReportSteps steps;
  steps.finish_results_folder = [&] { order.push_back("folder at " + std::to_string(session.output.ItemCount())); };
  steps.duplicate_statistics = [&] {
    order.push_back("duplicates at " + std::to_string(session.output.ItemCount()) + ", " +
                    session.output.Line(2).value_or("?"));
  };
  EndReport(session, steps);

  // The table goes in right behind the header, above the pattern lines that were inserted earlier.
  EXPECT_EQ(session.output.LinesFrom(0),
            (Lines{kTitle, kStart, kEnd,
                   "Summary   String1   String2   String3   String4   String5   Drive",
                   "File Tot  Tot  File Tot  File Tot  File Tot  File Tot  File",
                   "   1    4    3    1    1    1    0    0    0    0    0    0 C:", "Matching Dos-Pattern:",
                   "      *.TXT", "C:\\A.TXT", "D:\\NOT.TXT"}));
  EXPECT_EQ(order, (Lines{"folder at 7", "duplicates at 10, Runtime End:   "}))
      << "the folder step comes first, the duplicate statistics after the table and before the end time";
  EXPECT_EQ(session.state.iSearchState.load(), 0);
  EXPECT_EQ(view.ended.load(), 1);
  EXPECT_EQ(RuntimeStartText(session), "Runtime Start: Date: 7.3.2024 Time:  14:05:08:4 ");
}

// No file is counted, so with verbose results on the box takes the place of the table. It goes in
// above the result line, which must stay last.
TEST_F(ReportFrame, TextSearchThatFindsNothingShowsTheBoxRightAfterTheHeader) {
  session.state.iAllGlobal = 1;
  session.state.iTxtSrchUpBound = 1;
  session.state.options.verbose_search_results = 1;
  session.selection.drives = {'C'};
  ResetCounts(session);
  StartReport(session);
  session.output.AppendOutputLine("a result line below the report");
  EndReport(session);
  EXPECT_EQ(session.output.LinesFrom(0),
            (Lines{kTitle, kStart, kEnd, "", "",
                   "       *******************************************",
                   "       ***                                     ***",
                   "       **                                       **",
                   "       *   Nothing has been found matching your  *",
                   "       *   search specifications.                *",
                   "       **                                       **",
                   "       ***                                     ***",
                   "       *******************************************", "a result line below the report"}));
}

// No text search is switched on, so the table is left out; the end time is still filled into the
// third line.
TEST_F(ReportFrame, FileSearchEndsWithoutSummary) {
  session.selection.drives = {'C'};
  StartReport(session);
  session.output.InsertReportLine("Files Found on each Drive...");
  session.output.AppendOutputLine("C:\\FOUND.TXT");
  EndReport(session);
  EXPECT_EQ(session.output.LinesFrom(0),
            (Lines{kTitle, kStart, kEnd, "Files Found on each Drive...", "C:\\FOUND.TXT"}));
}

// With iEnv set, the row is labelled with the folder of the file instead of its drive, and the
// heading ends in "Path". "C:\BIN\TOOL.EXE" with 2 occurrences is counted under "C:\BIN".
TEST_F(ReportFrame, EnvironmentSearchFreesThePathRowsAtTheEnd) {
  session.state.iEnv = 1;
  session.state.iSearchFilesGlobal = 1;
  session.state.iTxtSrchUpBound = 1;
  ResetCounts(session);
  StartReport(session);
  CountFoundFile("C:\\BIN\\TOOL.EXE", {2, 0, 0, 0, 0});
  EndReport(session);
  EXPECT_EQ(session.output.LinesFrom(0),
            (Lines{kTitle, kStart, kEnd, "Summary   String1   String2   String3   String4   String5   Path",
                   "File Tot  Tot  File Tot  File Tot  File Tot  File Tot  File",
                   "   1    2    2    1    0    0    0    0    0    0    0    0 C:\\BIN", "C:\\BIN\\TOOL.EXE"}));
  // The first path row follows the drive rows, hence this index. Its path must be empty after the
  // end, or it would remain for the next search.
  EXPECT_TRUE(session.counts.Row(kCountDriveRows).path.empty());
}

// The first line begins like the end line of a header but already carries text, and it must not be
// overwritten. The view is told about the end all the same.
TEST_F(ReportFrame, EndWithoutHeaderChangesNoLine) {
  session.output.AppendOutputLine("Runtime End:   already written");
  session.output.AppendOutputLine("C:\\X");
  EndReport(session);
  EXPECT_EQ(session.output.LinesFrom(0), (Lines{"Runtime End:   already written", "C:\\X"}));
  EXPECT_EQ(view.ended.load(), 1);
}

// The text is taken from the second line, starting at the words "Runtime Start:" if they occur
// there. With fewer than two lines the result is empty.
TEST_F(ReportFrame, RuntimeStartTextWithoutTheStartLine) {
  struct Case {
    const char* name;
    Lines lines;
    std::string expected;
  };
  const Case cases[] = {
      {"empty list", {}, ""},
      {"one line only", {"title"}, ""},
      {"start words inside a line", {"title", "x Runtime Start: 12:00"}, "Runtime Start: 12:00"},
      {"no start words: the second line whole", {"title", "second line", "third"}, "second line"},
  };
  for (const Case& c : cases) {
    // The cases share one session, so lines of the previous case must go first.
    session.output.Clear();
    for (const std::string& line : c.lines) session.output.AppendOutputLine(line);
    EXPECT_EQ(RuntimeStartText(session), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vyx
