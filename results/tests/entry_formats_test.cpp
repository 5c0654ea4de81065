/*
 * Pins the exact text and order of the lines written for a found file: occurrences, counts,
 * replacements, sizes, dates and the file header. The first tests compare strings returned by the
 * formatting functions; the later ones also run WriteDateLines and WriteFileHeader on a SearchRun
 * and read back the lines of its output list. Date texts depend on the national settings, so
 * FixNationalSettings runs before a date is formatted.
 */
#include "results/entry_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"
#include "records/search_context.h"
#include "results/node_list.h"
#include "results/search_run.h"
#include "settings/national.h"

namespace vyx {
namespace {

TEST(OccurrenceLine, FieldsAndBlankZeros) {
  struct Case {
    const char* name;
    uint64_t line;
    uint64_t offset;
    const char* want;
  };
  // The line number is padded to 4 places, the decimal offset to 8 and the hex offset to 6, with
  // longer values running over: 0x100000000 takes 10 decimal and 9 hex digits. An offset of 0
  // leaves both fields blank but keeps their width.
  const Case cases[] = {
      {"offset 0 of line 1: both offsets blank", 1, 0,
       "Line:    1  at Offset (DEC/HEX):          /       "},
      {"offset 26 of line 1", 1, 26, "Line:    1  at Offset (DEC/HEX):       26 /     1A"},
      {"hex digits upper-case", 12, 0xABCDEF, "Line:   12  at Offset (DEC/HEX): 11259375 / ABCDEF"},
      {"wide numbers widen their fields", 123456, 0x100000000ULL,
       "Line: 123456  at Offset (DEC/HEX): 4294967296 / 100000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(OccurrenceLine(c.line, c.offset), c.want) << c.name;
}

TEST(CountAndReplacementLines, Texts) {
  // The singular form has a second space, which makes it as long as the plural; 0 takes the
  // plural.
  EXPECT_EQ(CountLine(1), "1 Occurence  found");
  EXPECT_EQ(CountLine(2), "2 Occurences found");
  EXPECT_EQ(CountLine(0), "0 Occurences found");
  EXPECT_EQ(CountLine(5000000000ULL), "5000000000 Occurences found");
  EXPECT_EQ(ReplacementLine("     dog", true), "     dog");
  EXPECT_EQ(ReplacementLine("     dog", false), "     dog !!! NOT REPLACED !!!");
}

TEST(SizeLines, TextAndFileSearchForms) {
  FileJob job;
  job.size = 1234567;
  job.allocated = 1236992;
  job.size_text = "1,234,567";
  job.allocated_text = "1,236,992";
  // The text search form prints the sizes unpadded; the file search form right-aligns them in 20
  // places, so that they line up from file to file.
  EXPECT_EQ(TextSearchSizeLine(job), "File Size: 1,234,567 / Allocated on Disk: 1,236,992");
  EXPECT_EQ(FileSearchSizeLine(job),
            "File Size:            1,234,567 / Allocated on Disk:            1,236,992");

  FileJob unformatted;  // texts not filled: the numbers are grouped here
  unformatted.size = 5000000000ULL;
  // Unlike a zero offset, a zero size is printed as 0.
  unformatted.allocated = 0;
  EXPECT_EQ(TextSearchSizeLine(unformatted), "File Size: 5,000,000,000 / Allocated on Disk: 0");
  EXPECT_EQ(FileSearchSizeLine(unformatted),
            "File Size:        5,000,000,000 / Allocated on Disk:                    0");
}

// Day-month-year with "." and a 24-hour clock, whatever the host locale.
void FixNationalSettings() { LoadNationalSettings({"1", ".", "1", ":"}); }

// Creation is the oldest stamp and access the newest, so an order taken from the times instead of
// the kind would show. The single-digit values also check the leading zeros.
const FileStamp kWrite{FDATE::Make(1996, 3, 7), FTIME::Make(14, 5, 8)};
const FileStamp kAccess{FDATE::Make(1997, 12, 31), FTIME::Make(23, 59, 58)};
const FileStamp kCreation{FDATE::Make(1995, 1, 2), FTIME::Make(0, 0, 0)};
const std::string kWriteLine = "  Last Write:  07.03.1996  14:05:08 ";
const std::string kAccessLine = "  Last Access: 31.12.1997  23:59:58 ";
const std::string kCreationLine = "  Creation:    02.01.1995  00:00:00 ";

TEST(DateLines, OrderFollowsTheDateKind) {
  FixNationalSettings();
  struct Case {
    const char* name;
    int32_t kind;
    std::vector<std::string> want;
  };
  // The chosen date comes first and the other two keep the order write, access, creation;
  // kDateBetween gives no lines.
  const Case cases[] = {
      {"last write", kDateLastWrite, {kWriteLine, kAccessLine, kCreationLine}},
      {"last access", kDateLastAccess, {kAccessLine, kWriteLine, kCreationLine}},
      {"creation", kDateCreation, {kCreationLine, kWriteLine, kAccessLine}},
      {"any other kind", kDateBetween, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateLines(c.kind, kWrite, kAccess, kCreation), c.want) << c.name;

    // The same lines for a comparison-list node.
    RecordingDesktop desktop;
    SearchRun session;
    session.state.size_date.date_kind = c.kind;
    // Filled from the same stamps, so that both ways of making the lines are held to one expected
    // text.
    ListNode node;
    node.fields.fdateLastWrite = kWrite.date;
    node.fields.ftimeLastWrite = kWrite.time;
    node.fields.fdateLastAccess = kAccess.date;
    node.fields.ftimeLastAccess = kAccess.time;
    node.fields.fdateCreation = kCreation.date;
    node.fields.ftimeCreation = kCreation.time;
    // Writing no lines, as for kDateBetween, still counts as success.
    EXPECT_EQ(WriteDateLines(session, node), 1) << c.name;
    EXPECT_EQ(session.output.LinesFrom(0), c.want) << c.name;
  }
}

// Both calls go into one list, so their order can be checked as well as their number.
class RecordingView final : public SearchView {
 public:
  void AddFoundFile(const FileJob& job) override { calls.push_back("found " + job.context.file_name); }
  void AddToResultsFolder(std::string_view name, std::string_view) override { calls.push_back("folder " + std::string(name)); }
  std::vector<std::string> calls;
};

TEST(WriteFileHeader, LinesFollowTheCriteria) {
  FixNationalSettings();
  FileJob job;
  job.context.file_name = "C:\\DOCS\\LONGNAME.TEXT";
  job.size_text = "1,024";
  job.allocated_text = "4,096";
  job.last_write = kWrite;
  job.last_access = kAccess;
  job.creation = kCreation;
  const std::string name = job.context.file_name;
  const std::string size = "File Size: 1,024 / Allocated on Disk: 4,096";
  const std::string not83(kNot83Line);

  struct Case {
    const char* name;
    int32_t size_on, date_on, only_8_3;
    int16_t not_8_3;
    std::vector<std::string> want;
  };
  // Lines come in the order name, size, dates, 8.3 note. The note needs both the criterion and a
  // name marked as not 8.3.
  const Case cases[] = {
      {"no criteria: the file line alone", 0, 0, 0, 0, {name}},
      {"size", 1, 0, 0, 0, {name, size}},
      {"date", 0, 1, 0, 0, {name, kAccessLine, kWriteLine, kCreationLine}},
      {"8.3 criterion and a long name", 0, 0, 1, 1, {name, not83}},
      {"8.3 criterion, name within 8.3", 0, 0, 1, 0, {name}},
      {"everything", 1, 1, 1, 1, {name, size, kAccessLine, kWriteLine, kCreationLine, not83}},
  };
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    SearchRun session;
    RecordingView view;
    session.SetView(&view);
    session.state.size_date.size_on = c.size_on;
    session.state.size_date.date_on = c.date_on;
    session.state.size_date.only_8_3 = c.only_8_3;
    session.state.size_date.date_kind = kDateLastAccess;
    // job is shared by the cases; this is its one field that changes between them.
    job.not_8_3 = c.not_8_3;
    EXPECT_EQ(WriteFileHeader(session, job), 1) << c.name;
    EXPECT_EQ(session.output.LinesFrom(0), c.want) << c.name;
    // The view is told once for the file, whichever lines the criteria add.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"found " + name, "folder " + name})) << c.name;
  }
}

TEST(WriteFileHeader, StoppedSearchWritesNothing) {
  RecordingDesktop desktop;
  SearchRun session;
  RecordingView view;
  session.SetView(&view);
  // With the size criterion on, a header would have two lines to write; the stop flag has to
  // suppress them and the view calls, without an error message.
  session.state.size_date.size_on = 1;
  session.state.stop.sErr = 1;
  FileJob job;
  job.context.file_name = "C:\\A.TXT";
  EXPECT_EQ(WriteFileHeader(session, job), 0);
  EXPECT_EQ(session.output.ItemCount(), 0u);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(desktop.errors().empty());
}

}  // namespace
}  // namespace vyx
