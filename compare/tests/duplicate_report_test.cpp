// The duplicate finder's notice, its option summary line and its statistics
// lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/duplicate_report.h"
#include "platform/recording_desktop.h"
#include "search/search_session.h"
#include "settings/national.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

// The questions are compared byte for byte, so the closing blank matters: the comparison sentence
// is appended straight after it, and the blank keeps the two sentences apart.
const std::string kNotice =
    "You are searching for duplicate files now. VYX V7.5c will search all files on the specified drives and sort "
    "them. This will take a while. ";
const std::string kCompareNotice = "After this search files with same names and sizes will be compared against each other. ";

// Each case queues the answers the user would give and then checks both the result and the
// questions recorded. An empty question list shows that the user was not asked, which the result
// alone could not tell from an OK.
TEST(DuplicateNotice, AsksOnlyInTheDuplicateModeAndGoesOnOnlyWithOk) {
  struct Case {
    const char* name;
    int32_t on, same_contents;
    std::vector<Answer> answers;
    int result;
    Lines questions;
  };
  const Case cases[] = {
      {"mode off: no question, go on", 0, 1, {}, 1, {}},
      {"OK goes on", 1, 0, {Answer::Ok}, 1, {kNotice}},
      {"Cancel stops", 1, 0, {Answer::Cancel}, 0, {kNotice}},
      {"same contents adds the comparison sentence", 1, 1, {Answer::Ok}, 1, {kNotice + kCompareNotice}},
  };
  for (const Case& c : cases) {
    // The desktop and the session are new for each case, so neither questions nor unused answers
    // carry over into the next one.
    RecordingDesktop desktop;
    for (Answer a : c.answers) desktop.QueueAnswer(a);
    SearchSession s;
    s.duplicates.on = c.on;
    s.duplicates.same_contents = c.same_contents;
    EXPECT_EQ(DuplicateNotice(s), c.result) << c.name;
    EXPECT_EQ(desktop.questions(), c.questions) << c.name;
  }
}

// The line lands in the session's output, which is read back from its start. With the mode off the
// output must stay empty, even though both refinements are set in that case.
TEST(DuplicateModeLine, NamesTheModeInTheReport) {
  struct Case {
    int32_t on, same_size, same_contents;
    Lines expected;
  };
  const Case cases[] = {
      {0, 1, 1, {}},
      {1, 0, 0, {"Search for files with same names."}},
      {1, 1, 0, {"Search for identical files. Respect file size."}},
      {1, 1, 1, {"Search for identical files. Respect file size."}},  // same size is tested first
      {1, 0, 1, {"Search for identical files and compare them."}},
  };
  for (const Case& c : cases) {
    SearchSession s;
    s.duplicates.on = c.on;
    s.duplicates.same_size = c.same_size;
    s.duplicates.same_contents = c.same_contents;
    DuplicateModeLine(s);
    EXPECT_EQ(s.output.LinesFrom(0), c.expected) << c.on << c.same_size << c.same_contents;
  }
}

// The lines are taken as a return value here, so the wording, the grouping and the percentage are
// checked apart from where the lines end up in the output.
TEST(DuplicateStatistics, CountsSameAmongSearchedFilesWithTheTruncatedPercentage) {
  // This has to run before the lines are built, because the expected texts with counts of 1000 and
  // more depend on these separators.
  LoadNationalSettings(NationalValues{"1", ".", "1", ":", "."});  // counts grouped 1.234
  struct Case {
    const char* name;
    int32_t on, path_check;
    uint64_t same, total, not_in_path, in_path;
    Lines expected;
  };
  // Percentages drop their fraction: 2 of 3 is 66.67 and shows 66, and 1234 of 1234567 is about
  // 0.1 and shows 0. The case of 49 guards against floating point, where 49 * (1.0 / 49) falls
  // just below 1 and would be cut to 99. The path lines align their counts on the right in 22
  // columns: 21 blanks and "1", or 17 blanks and "2.000". Only the noun follows the count; "are"
  // stays the same.
  const Case cases[] = {
      {"mode off: no lines", 0, 1, 5, 10, 1, 1, {}},
      {"one identical file among one searched file", 1, 0, 1, 1, 0, 0,
       {"  There are 1 identical file among 1 searched file. (100 %)"}},
      {"nothing searched: 0 percent", 1, 0, 0, 0, 0, 0,
       {"  There are 0 identical files among 0 searched files. (0 %)"}},
      {"truncated, not rounded: 2 of 3 is 66", 1, 0, 2, 3, 0, 0,
       {"  There are 2 identical files among 3 searched files. (66 %)"}},
      {"all of 49 is 100, not 99", 1, 0, 49, 49, 0, 0,
       {"  There are 49 identical files among 49 searched files. (100 %)"}},
      {"counts grouped with '.'", 1, 0, 1234, 1234567, 0, 0,
       {"  There are 1.234 identical files among 1.234.567 searched files. (0 %)"}},
      {"path check: the not-in and in lines", 1, 1, 3, 9, 1, 2,
       {"  There are 3 identical files among 9 searched files. (33 %)",
        std::string(21, ' ') + "1 file are not in a search path.",
        std::string(21, ' ') + "2 files are     in a search path."}},
      {"path check with large counts", 1, 1, 2000, 2000, 0, 2000,
       {"  There are 2.000 identical files among 2.000 searched files. (100 %)",
        std::string(21, ' ') + "0 files are not in a search path.",
        std::string(17, ' ') + "2.000 files are     in a search path."}},
  };
  for (const Case& c : cases) {
    SearchSession s;
    s.duplicates.on = c.on;
    s.duplicates.path_check = c.path_check;
    s.state.ulSameFilesCnt = c.same;
    s.state.ulTotalFilesCnt = c.total;
    s.state.ulNotInPathFilesCnt = c.not_in_path;
    s.state.ulInPathFilesCnt = c.in_path;
    EXPECT_EQ(DuplicateStatisticsLines(s), c.expected) << c.name;
  }
}

// The statistics are computed after the results were written but must appear above them. The
// header went in as a report line too, so the new line has to follow it and still precede the
// result: header, statistics, result.
TEST(DuplicateStatistics, AreInsertedAsReportLinesAboveTheResults) {
  SearchSession s;
  s.duplicates.on = 1;
  s.state.ulSameFilesCnt = 2;
  s.state.ulTotalFilesCnt = 4;
  s.output.InsertReportLine("header");
  s.output.AppendOutputLine("C:\\result");
  DuplicateStatistics(s);
  EXPECT_EQ(s.output.LinesFrom(0),
            (Lines{"header", "  There are 2 identical files among 4 searched files. (50 %)", "C:\\result"}));
}

}  // namespace
}  // namespace vyx
