// The pieces of the machine-readable outputs: bytes as JSON values, CSV
// fields, stamps, and the printers of the result records (JSON Lines,
// paths, the JSON document) fed records as the engine hands them over.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/byte_text.h"
#include "cli/csv_output.h"
#include "cli/json_output.h"
#include "cli/record_printers.h"
#include "cli/stream_writer.h"
#include "search/search_session.h"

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

// The last case is given its length because it ends in a NUL byte, which a plain literal would
// lose.
TEST(ByteText, Base64OfTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFF\xFE\x00", 3), "//4A"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64(bytes), text) << bytes;
}

// A line feed is valid UTF-8 and stays a string that JSON escapes. The byte FF is not, so the
// whole text, not just that byte, goes into base64.
TEST(ByteText, InvalidTextBecomesABytesObject) {
  EXPECT_EQ(BytesValue("new\nline").dump(), R"("new\nline")");
  EXPECT_EQ(BytesValue("bad\xFF").dump(), R"({"bytes":"YmFk/w=="})");
}

// Two rules meet here. A comma, quote, CR or LF puts the field in quotes and doubles the quotes
// inside; a leading =, +, -, @, tab or CR gets an apostrophe in front. The apostrophe comes inside
// the quotes, as "\r=1" shows, and only the first character counts, so "a=1-2" and " =1" stay
// unchanged.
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

// A found file with its occurrences, as the engine hands it over.
struct FileFixture {
  std::vector<OccurrenceRecord> occurrences;
  // Indexed from 0 while the outputs number strings from 1: a nonzero found[2] means string 3.
  PerString<int32_t> found{};
  FoundFile Found(std::string_view host_path, std::string_view dos_name) const {
    FoundFile f;
    f.file.host_path = host_path;
    f.file.dos_name = dos_name;
    f.file.details_known = true;
    f.file.mode = S_IFREG | 0644;
    f.file.size = 42;
    f.file.allocated = 4096;
    f.file.stamps.write = {166356673, 5};
    f.occurrences = occurrences;
    f.strings_found = found;
    return f;
  }
};

// What a printer wrote to a pipe, read back after it flushed.
class PipeCapture {
 public:
  PipeCapture() { EXPECT_EQ(pipe(fds_), 0); }
  ~PipeCapture() {
    // CloseWriteEnd leaves -1 behind, so the descriptor is not closed a second time, when its
    // number might already belong to something else.
    if (fds_[1] >= 0) close(fds_[1]);
    close(fds_[0]);
  }
  int fd() const { return fds_[1]; }
  // Everything written, once the writing end is closed.
  std::string Read() {
    // Without this the loop in Drain would never see the end of the data, since read returns 0
    // only when no writing end is open. Calling Read after the writing is done suits only output
    // that fits into the pipe; larger output needs Drain on another thread.
    CloseWriteEnd();
    return Drain();
  }
  void CloseWriteEnd() {
    close(fds_[1]);
    fds_[1] = -1;
  }
  // Reads until every writing end is closed.
  std::string Drain() {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds_[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(RecordPrinters, JsonLinesWriteBeginAMatchPerOccurrenceAndEnd) {
  FileFixture fixture;
  fixture.found[0] = fixture.found[2] = 1;
  // Each record holds string number, line, offset, text, and the match's start and end in bytes.
  // "hello" is 4 to 9 in the first text; in the second the single byte E9 counts as one, so "bye"
  // is 5 to 8.
  fixture.occurrences = {{1, 7, 120, "say hello", 4, 9}, {3, 9, 200, std::string("caf\xE9 bye"), 5, 8}};
  PipeCapture pipe_out;
  StreamWriter writer(pipe_out.fd());
  JsonLinesPrinter printer(writer, true);
  printer.File(fixture.Found("/t/a.txt", "C:\\a.txt"));
  printer.Error({"Can't open file C:\\b.txt", "/t/b.txt"});
  // The writer may still hold gathered lines, so it must be flushed before the pipe's writing end
  // is closed.
  ASSERT_TRUE(writer.Flush());
  const std::string text = pipe_out.Read();
  std::vector<nlohmann::json> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find('\n', from);
    ASSERT_NE(end, std::string::npos) << "every object ends its line";
    lines.push_back(nlohmann::json::parse(text.substr(from, end - from)));
    from = end + 1;
  }
  // One "begin", two "match" lines, one "end" and one "error"; no summary, because Finish is not
  // called.
  ASSERT_EQ(lines.size(), 5u) << text;
  EXPECT_EQ(lines[0].at("type"), "begin");
  EXPECT_EQ(lines[0].at("data").at("path"), "/t/a.txt");
  EXPECT_EQ(lines[0].at("data").at("type"), "file");
  EXPECT_EQ(lines[0].at("data").at("size"), 42);
  EXPECT_EQ(lines[1].at("data").at("found_line"),
            nlohmann::json::parse(R"({"text":"say hello","match_start":4,"match_end":9})"));
  EXPECT_EQ(lines[2].at("data").at("string"), 3);
  EXPECT_EQ(lines[2].at("data").at("offset"), 200);
  // Only the text turns into a bytes object; the match positions beside it still count bytes of
  // the decoded text.
  EXPECT_EQ(lines[2].at("data").at("found_line").at("text"), nlohmann::json::parse(R"({"bytes":"Y2Fm6SBieWU="})"));
  EXPECT_EQ(lines[3].at("type"), "end");
  EXPECT_EQ(lines[3].at("data").at("strings"), nlohmann::json::array({1, 3}));
  EXPECT_EQ(lines[3].at("data").at("occurrences"), 2);
  EXPECT_EQ(lines[4].at("type"), "error");
  EXPECT_EQ(lines[4].at("data").at("path"), "/t/b.txt");
}

TEST(RecordPrinters, PiecesOfManyThreadsNeverInterleave) {
  PipeCapture pipe_out;
  StreamWriter writer(pipe_out.fd());
  PathsPrinter printer(writer, '\0', true);
  constexpr int kThreads = 4, kFiles = 200;
  const std::string long_name(3000, 'n');  // longer than a pipe writes at once with the others
  std::string text;
  // The 800 paths of 3006 bytes each, separator included, come to about 2.4 MB, more than a pipe
  // normally holds. Without a reader running alongside, the printing threads would block in write
  // for good.
  std::thread reader([&] { text = pipe_out.Drain(); });
  {
    // The jthreads join when this block ends, so every piece has been handed to the writer before
    // the Flush below.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // t is captured by value because the loop goes on changing it while the threads run.
      threads.emplace_back([&, t] {
        for (int k = 0; k < kFiles; ++k) {
          const std::string path = "/t/" + std::to_string(t) + "/" + long_name;
          // The temporary fixture lives until the end of this full expression, so what the record
          // points to stays valid throughout the call.
          printer.File(FileFixture{}.Found(path, "C:\\x"));
        }
      });
    }
  }
  const bool flushed = writer.Flush();
  // Closing the writing end is what lets Drain return, so it must come after the Flush and before
  // the join.
  pipe_out.CloseWriteEnd();
  reader.join();
  // Checked only after the join: a failing ASSERT returns from the test, and destroying a thread
  // that is still joinable would end the program.
  ASSERT_TRUE(flushed);
  std::map<std::string, int> counts;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = text.find('\0', from);
    ASSERT_NE(end, std::string::npos);
    ++counts[text.substr(from, end - from)];
    from = end + 1;
  }
  // A torn or mixed piece would show up as an extra key, so exactly four distinct paths with 200
  // copies each prove that the pieces stayed whole.
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kThreads));
  for (const auto& [path, count] : counts) EXPECT_EQ(count, kFiles) << path.substr(0, 8);
  EXPECT_EQ(printer.files(), static_cast<uint64_t>(kThreads * kFiles));
}

TEST(RecordPrinters, JsonDocumentGroupsFilesAndListsErrors) {
  SearchSession session;
  JsonDocumentPrinter printer(session, {}, true);
  FileFixture fixture;
  fixture.found[0] = 1;
  // The match lies at bytes 300 to 303 of a 303-byte line, so the checks below would notice if the
  // document cut long lines.
  fixture.occurrences = {{1, 2, 10, std::string(300, 'a') + "hit", 300, 303}};
  printer.File(fixture.Found("/t/first.txt", "C:\\first.txt"));
  // The file printed before this call belongs to no group and gets null; the two printed after it
  // fall into group 1.
  printer.GroupStart("contents", "  Identical (contents): [ 1]    a.txt Size: 1");
  // The found files point into their fixtures, which outlive the calls.
  FileFixture in_path_fixture;
  FoundFile in_path = in_path_fixture.Found("/t/bin/a.txt", "C:\\bin\\a.txt");
  in_path.in_search_path = true;
  printer.File(in_path);
  FileFixture other_fixture;
  printer.File(other_fixture.Found("/t/a.txt", "C:\\a.txt"));
  printer.Error({"Can't open file", ""});
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  printer.Write(session, out);
  // The stream was just written to, and the C library requires repositioning before it may be
  // read.
  std::rewind(out);
  std::string text;
  // c is an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(out)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(out);
  const nlohmann::json document = nlohmann::json::parse(text);
  const nlohmann::json& files = document.at("files");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].at("duplicate_group"), nullptr);
  const nlohmann::json& occurrence = files[0].at("occurrences").at(0);
  EXPECT_EQ(occurrence.at("found_line").at("text").get<std::string>().size(), 303u);
  EXPECT_EQ(occurrence.at("found_line").at("match_start"), 300);
  EXPECT_EQ(files[1].at("duplicate_group"), 1);
  EXPECT_EQ(files[1].at("in_search_path"), true);
  EXPECT_EQ(files[2].at("in_search_path"), nullptr);
  ASSERT_EQ(document.at("duplicate_groups").size(), 1u);
  // These are positions in "files", counted from 0; the ungrouped first file holds 0.
  EXPECT_EQ(document.at("duplicate_groups")[0].at("files"), nlohmann::json::array({1, 2}));
  EXPECT_EQ(document.at("duplicate_groups")[0].at("kind"), "contents");
  ASSERT_EQ(document.at("errors").size(), 1u);
  EXPECT_EQ(document.at("errors")[0].at("message"), "Can't open file");
}

TEST(RecordPrinters, IsoStampsKeepNanosecondsInAnyYear) {
  const char* old_zone = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = old_zone ? std::optional<std::string>(old_zone) : std::nullopt;
  // A stamp before 1970 has negative seconds and nanoseconds that count forward: {-1, 999999999}
  // is one nanosecond before the epoch. The 2100 case exceeds signed 32-bit seconds. In TZ the
  // sign is the reverse of ISO's, so "XST-5:30" lies east of UTC and prints +05:30.
  const struct {
    const char* zone;
    struct timespec stamp;
    const char* iso;
  } cases[] = {
      {"UTC0", {0, 0}, "1970-01-01T00:00:00.000000000+00:00"},
      {"UTC0", {163159873, 123456789}, "1975-03-04T10:11:13.123456789+00:00"},
      {"UTC0", {4133980798, 987654321}, "2100-12-31T23:59:58.987654321+00:00"},
      {"UTC0", {-1, 999999999}, "1969-12-31T23:59:59.999999999+00:00"},
      {"XST-5:30", {163159873, 1}, "1975-03-04T15:41:13.000000001+05:30"},
      {"YST3", {163159873, 0}, "1975-03-04T07:11:13.000000000-03:00"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    // localtime_r need not look at TZ again by itself, so each change of zone is followed by
    // tzset.
    tzset();
    EXPECT_EQ(IsoStamp(c.stamp), c.iso) << c.zone;
  }
  // The zone belongs to the whole process, so it is put back for the tests that follow. The loop
  // uses EXPECT, which does not return early and so cannot skip this.
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace vyx
