// The pieces of the machine-readable outputs: bytes as JSON values, CSV
// fields, and the output list read back as files, occurrences and groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/byte_text.h"
#include "cli/csv_output.h"
#include "cli/result_entries.h"
#include "results/output_list.h"
#include "search/stop_requests.h"

namespace vyx {
namespace {

TEST(ByteText, TellsValidUtf8) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII C:\\dir\\a.txt", true},
      {"gr\xC3\xBC\xC3\x9F", true},           // two-byte forms
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", true},  // three and four bytes
      {"bad\xFFname", false},
      {"\xC3", false},                      // cut short
      {"\xC0\xAF", false},                  // overlong "/"
      {"\xE0\x80\xAF", false},              // overlong, three bytes
      {"\xED\xA0\x80", false},              // a surrogate
      {"\xF4\x90\x80\x80", false},          // above U+10FFFF
      {"\x80", false},                      // a continuation byte alone
      {std::string("nul\0inside", 10), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(ByteText, Base64OfTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64(bytes), text) << bytes;
}

TEST(ByteText, InvalidTextBecomesABytesObject) {
  EXPECT_EQ(BytesValue("new\nline").dump(), R"("new\nline")");
  EXPECT_EQ(BytesValue("bad\xFF").dump(), R"({"bytes":"YmFk/w=="})");
}

TEST(CsvField, QuotesOnlyWhatNeedsItAndKeepsFormulasText) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\dir\\a.txt", "C:\\dir\\a.txt"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"new\nline", "\"new\nline\""},
      {"cr\r", "\"cr\r\""},
      {"bad\xFF", "bad\xFF"},  // bytes stay as they are
      {"", ""},
      // What a spreadsheet would take for a formula stays text.
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1+2", "'+1+2"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"a=1-2", "a=1-2"},
      {" =1", " =1"},
  };
  for (const auto& [field, written] : cases) EXPECT_EQ(CsvField(field), written) << field;
}

TEST(ResultLines, ParsesOccurrenceLines) {
  const struct {
    std::string line;
    std::optional<std::pair<uint64_t, uint64_t>> numbers;
  } cases[] = {
      {"Line:    1  at Offset (DEC/HEX):          /       ", std::pair<uint64_t, uint64_t>{1, 0}},
      {"Line:    2  at Offset (DEC/HEX):       19 /     13", std::pair<uint64_t, uint64_t>{2, 19}},
      {"Line: 123456789  at Offset (DEC/HEX): 9876543210 / 24CB016EA", std::pair<uint64_t, uint64_t>{123456789, 9876543210}},
      {"Line:    2  at Offsets", std::nullopt},
      {"  Last Write:  12/15/2026  11:46:30 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseOccurrenceLine(c.line), c.numbers) << c.line;
}

TEST(ResultLines, ParsesFoundLineDisplays) {
  const struct {
    std::string line;
    bool parsed;
    std::string text;
    std::size_t start, end;
    bool truncated;
  } cases[] = {
      {"=>  3  8 hello world", true, "hello world", 0, 5, false},
      {"=> 10 15 second hello line", true, "second hello line", 7, 12, false},
      {"+   0  0 context", true, "context", 0, 0, false},
      {"<=  3  8 HELLO world", true, "HELLO world", 0, 5, false},
      {"=> 24 29 Truncated! 0123456789hello", true, "0123456789hello", 10, 15, true},
      {"=>  3  3 ", true, "", 0, 0, false},
      {"=>  3999 x", true, "x", 0, 1, false},  // an end past the text is cut to it
      {"== 3  8 hello", false, "", 0, 0, false},
      {"=>", false, "", 0, 0, false},
  };
  for (const auto& c : cases) {
    const std::optional<FoundLine> found = ParseDisplayLine(c.line);
    ASSERT_EQ(found.has_value(), c.parsed) << c.line;
    if (!found) continue;
    EXPECT_EQ(found->text, c.text) << c.line;
    EXPECT_EQ(found->match_start, c.start) << c.line;
    EXPECT_EQ(found->match_end, c.end) << c.line;
    EXPECT_EQ(found->truncated, c.truncated) << c.line;
  }
}

class ResultReaderTest : public ::testing::Test {
 protected:
  void Report(const std::string& line) { ASSERT_EQ(list_.InsertReportLine(line), 1); }
  void Line(const std::string& line) { ASSERT_EQ(list_.AppendOutputLine(line), 1); }
  void File(const std::string& line, const std::string& host) { ASSERT_EQ(list_.AppendFileLine(line, host), 1); }

  std::vector<ResultFile> Read(ResultReader& reader) {
    std::vector<ResultFile> files;
    reader.Read(list_, [&](const ResultFile& file) { files.push_back(file); });
    return files;
  }

  StopRequests stops_;
  OutputList list_{stops_};
};

TEST_F(ResultReaderTest, ReadsTheFilesOfATextSearchWithStringsAndOccurrences) {
  Report("+++  VYX V7.5c Search Report        +++");
  Report("Runtime Start: ...");
  File("C:\\a.txt", "/t/a.txt");
  Line("  1: HELLO");
  Line("     WORLD !!! NOT REPLACED !!!");
  Line("Line:    1  at Offset (DEC/HEX):          /       ");
  Line("+   0  0 before");
  Line("=>  3  8 hello there");
  Line("+   0  0 after");
  Line("Line:    3  at Offset (DEC/HEX):       40 /     28");
  Line("2 Occurences found");
  Line("  3: BYE");
  Line("Line:    4  at Offset (DEC/HEX):       60 /     3C");
  File("C:\\new?line.txt", "/t/new\nline.txt");
  Line("  3: BYE");
  Line("Line:    1  at Offset (DEC/HEX):          /       ");
  Line("=>  3  6 bye");
  Line("<=  3  6 BYE");

  ResultContext context;
  context.shown_text[0] = "  1: HELLO";
  context.has_replacement[0] = true;
  context.shown_text[2] = "  3: BYE";
  ResultReader reader(context);
  const std::vector<ResultFile> files = Read(reader);

  ASSERT_EQ(reader.report_lines().size(), 2u);
  ASSERT_EQ(files.size(), 2u);
  const ResultFile& a = files[0];
  EXPECT_EQ(a.index, 0u);
  EXPECT_EQ(a.dos_name, "C:\\a.txt");
  EXPECT_EQ(a.host_path, "/t/a.txt");
  EXPECT_EQ(a.details.size(), 10u);
  ASSERT_EQ(a.strings.size(), 2u);
  EXPECT_EQ(a.strings[0].string_number, 1);
  EXPECT_TRUE(a.strings[0].replacement_due);
  EXPECT_FALSE(a.strings[0].replaced);
  EXPECT_EQ(a.strings[1].string_number, 3);
  EXPECT_FALSE(a.strings[1].replacement_due);
  ASSERT_EQ(a.occurrences.size(), 3u);
  EXPECT_EQ(a.occurrences[0].string_number, 1);
  EXPECT_EQ(a.occurrences[0].line, 1u);
  EXPECT_EQ(a.occurrences[0].offset, 0u);
  ASSERT_TRUE(a.occurrences[0].found_line);
  EXPECT_EQ(a.occurrences[0].found_line->text, "hello there");
  EXPECT_EQ(a.occurrences[0].context_before, std::vector<std::string>{"before"});
  EXPECT_EQ(a.occurrences[0].context_after, std::vector<std::string>{"after"});
  EXPECT_EQ(a.occurrences[1].line, 3u);
  EXPECT_EQ(a.occurrences[1].offset, 40u);
  EXPECT_FALSE(a.occurrences[1].found_line);
  EXPECT_EQ(a.occurrences[2].string_number, 3);
  EXPECT_EQ(a.occurrences[2].offset, 60u);

  const ResultFile& b = files[1];
  EXPECT_EQ(b.index, 1u);
  EXPECT_EQ(b.host_path, "/t/new\nline.txt");
  ASSERT_EQ(b.occurrences.size(), 1u);
  ASSERT_TRUE(b.occurrences[0].replaced_line);
  EXPECT_EQ(b.occurrences[0].replaced_line->text, "BYE");
  EXPECT_TRUE(reader.other_lines().empty());
}

TEST_F(ResultReaderTest, AWrittenReplacementIsTold) {
  File("C:\\a.txt", "/t/a.txt");
  Line("  1: COLOUR");
  Line("     color");
  Line("Line:    1  at Offset (DEC/HEX):          /       ");
  ResultContext context;
  context.shown_text[0] = "  1: COLOUR";
  context.has_replacement[0] = true;
  ResultReader reader(context);
  const std::vector<ResultFile> files = Read(reader);
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files[0].strings.size(), 1u);
  EXPECT_TRUE(files[0].strings[0].replaced);
  EXPECT_EQ(files[0].occurrences.size(), 1u);
}

TEST_F(ResultReaderTest, ReadsDuplicateGroupsAndTheirSearchPathSections) {
  Report("  There are 4 identical files among 9 searched files. (44 %)");
  Line("");
  Line("  Identical (contents): [ 1]                          a.txt Size: 30");
  Line("?? Files ARE included in a search path.");
  File("C:\\bin\\a.txt", "/t/bin/a.txt");
  File("C:\\lib\\a.txt", "/t/lib/a.txt");
  Line("!! File  NOT included in a search path.");
  File("C:\\x\\a.txt", "/t/x/a.txt");
  Line("");
  Line("  Identical (size):                          b.dat Size: 1");
  File("C:\\b.dat", "/t/b.dat");
  File("C:\\sub\\b.dat", "/t/sub/b.dat");

  ResultContext context;
  context.duplicates = true;
  ResultReader reader(context);
  const std::vector<ResultFile> files = Read(reader);

  ASSERT_EQ(files.size(), 5u);
  ASSERT_EQ(reader.groups().size(), 2u);
  EXPECT_EQ(reader.groups()[0].kind, "contents");
  EXPECT_EQ(reader.groups()[0].files, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(reader.groups()[1].kind, "size");
  EXPECT_EQ(reader.groups()[1].files, (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(files[1].in_search_path, true);
  EXPECT_EQ(files[2].in_search_path, false);
  EXPECT_EQ(files[3].in_search_path, std::nullopt);
  EXPECT_EQ(files[4].duplicate_group, 2);
  // A section heading is no detail of the file before it.
  EXPECT_TRUE(files[1].details.empty());
  EXPECT_EQ(reader.other_lines(), (std::vector<std::string>{"", ""}));
}

TEST_F(ResultReaderTest, LinesOfNoFileAreKeptApart) {
  Line("  PATH:");
  Line("- removed C:\\gone");
  File("C:\\a.txt", "/t/a.txt");
  Line("File Size:  1 / Allocated on Disk:  4,096");
  Line("");
  Line("after an empty line");
  ResultReader reader(ResultContext{});
  const std::vector<ResultFile> files = Read(reader);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].details, std::vector<std::string>{"File Size:  1 / Allocated on Disk:  4,096"});
  EXPECT_EQ(reader.other_lines(),
            (std::vector<std::string>{"  PATH:", "- removed C:\\gone", "", "after an empty line"}));
}

}  // namespace
}  // namespace vyx
