// vyxcli --format json|csv|paths|jsonl run as a program over a fixture
// tree: the JSON document, the JSON Lines and the paths list the same files
// and occurrences as the text output; names that are not UTF-8 and names
// with a line feed come back exactly; stamps are stat's to the nanosecond
// in any year; found lines come whole; duplicate groups and N-extreme lists
// have their own arrays; CSV has one row per file and per occurrence.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using Json = nlohmann::json;
using testing::CliRun;
using testing::RunVyxcli;
using testing::SplitLines;

// Runs vyxcli over a small temporary tree mapped as drive C and compares what it prints with the
// files on disk, with fixed expected values and with its own text output. Tests give their
// arguments to the fixture's Run or RunJson, or to PipedVyxcli when they must answer questions
// during a run. The helpers then turn the output into maps, sets and rows that compare regardless
// of listing order. TextOccurrences reads the text output into the map that the JSON and JSON
// Lines results must equal. The fixture is built anew for each test, so a test may add, change or
// delete files freely.
const std::string kBadName = "bad\xFFname.txt";  // not UTF-8
const std::string kNewlineName = "new\nline.txt";

// Shifts six bits in per digit and takes a byte out whenever eight are waiting. For "aGk=": a is
// 26 and G is 6, so bits is 1670 and count 12; 1670 >> 4 is 104, 'h'. With k, 36, count is 10 and
// the next byte is 105, 'i'; the two bits left over are dropped at the '='. Bits already used run
// out of the top of the unsigned value without harm.
std::string FromBase64(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<uint32_t>(kDigits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

// A JSON text value: a string, or {"bytes": base64} for bytes that are not UTF-8.
std::string Bytes(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // EXPECT only records the failure and goes on; the at() below then throws when there is no
  // "bytes" member.
  EXPECT_TRUE(value.is_object() && value.contains("bytes")) << value.dump();
  return FromBase64(value.at("bytes").get<std::string>());
}

// The records of an RFC 4180 text (quoted fields may hold line feeds).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // There is always a last row to append to: parsing starts with one empty row and each unquoted
  // line feed opens another. A record is completed only by its line feed, so the text has to end
  // with one.
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote, and the second is skipped; a single
      // one closes the quoted part. So "a""b" gives a"b. The length test keeps the look ahead
      // inside the text when a quote is its last character.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before the next field is
      // collected.
      field.clear();
    } else if (c == '\n') {
      rows.back().push_back(std::move(field));
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
    }
  }
  // The final line feed opened a row that nothing followed; it is not a record.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

// TZ for the program runs of one test (the stamps are local time).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied, since the pointer from getenv may not outlive the setenv below. An
    // empty old_ means that TZ was not set.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
  }
  ~ScopedTimeZone() {
    // Unset and set to an empty text are different states of TZ, so each is restored in its own
    // way.
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// A UTC stamp as ISO 8601 with nanoseconds: "1975-03-04T10:11:13.123456789+00:00".
std::string UtcIso(const struct timespec& t) {
  std::tm utc{};
  gmtime_r(&t.tv_sec, &utc);
  char text[64];
  // tm counts years from 1900 and months from 0, so 75 and 2 are written as 1975 and 03. The width
  // of nine keeps leading zeros: 5 nanoseconds become .000000005.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%09ld+00:00", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, t.tv_nsec);
  return text;
}

// The objects of a JSON Lines text, one per line; a line that does not
// parse fails the test.
std::vector<Json> ParseJsonLines(const std::string& text) {
  std::vector<Json> objects;
  for (const std::string& line : SplitLines(text)) {
    // With false as the last argument a bad line gives a discarded value instead of an exception,
    // so the check below can name the line. The value is still added, which keeps one entry per
    // line.
    Json object = Json::parse(line, nullptr, false);
    EXPECT_TRUE(object.is_object()) << line;
    objects.push_back(std::move(object));
  }
  return objects;
}

// C linkage makes this the C library's variable even though it is declared inside a namespace;
// posix_spawn passes it on as the program's environment.
extern "C" char** environ;

// vyxcli with its standard input, output and error on pipes, so that a test
// can answer its questions and read what it wrote so far.
class PipedVyxcli {
 public:
  explicit PipedVyxcli(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps the pipe ends themselves out of the program; the dup2 copies on 0, 1 and
    // 2 do not carry the flag. Without it the program would hold a write end of its own input and
    // never see that input end.
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The array borrows the characters of `args`, which live until posix_spawn has returned. The
    // casts are there because posix_spawn takes pointers to non-const char.
    std::vector<char*> argv = {const_cast<char*>(VYXCLI_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, VYXCLI_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The program has its own copies of these ends. If this side kept the write ends open, the
    // outputs would never come to an end and the last read would wait out its full minute.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    fds_[0] = out[0];
    fds_[1] = err[0];
  }
  ~PipedVyxcli() {
    // The pipes are closed before the wait: a program blocked on reading an answer or on writing
    // to a full pipe is released by that, while waiting first could hang the test. After Finish,
    // in_ and pid_ are -1 and neither step is done twice.
    if (in_ >= 0) close(in_);
    for (int fd : fds_) close(fd);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  PipedVyxcli(const PipedVyxcli&) = delete;
  PipedVyxcli& operator=(const PipedVyxcli&) = delete;

  // Reads both outputs until `text` is in standard output (or `times`
  // times in standard error); false when it has not come within a minute
  // or the program ended first.
  bool OutputHas(std::string_view text) { return ReadUntil(out, text, 1); }
  bool ErrorHas(std::string_view text, std::size_t times = 1) { return ReadUntil(err, text, times); }
  void Answer(std::string_view line) {
    // The line feed ends the answer. Such a short text fits the pipe's buffer, so a single write
    // is expected to take all of it.
    const std::string text = std::string(line) + "\n";
    EXPECT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Closes its input, reads the rest, and returns its exit status.
  int Finish() {
    close(in_);
    // Marks the descriptor as closed; the number may be reused by then, and the destructor must
    // not close someone else's file.
    in_ = -1;
    // Both outputs are drained before the wait, as a program stuck on a full pipe would never
    // exit. This also completes `out` and `err` for checks made after Finish.
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // -1 stands for a program that did not exit by itself, for instance one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // All that was read so far, from the start of the run; nothing is removed after a match. In the
  // constructor the pipe arrays of the same names hide these members.
  std::string out, err;

 private:
  static std::size_t Count(const std::string& buffer, std::string_view text) {
    std::size_t count = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = buffer.find(text); at != std::string::npos; at = buffer.find(text, at + 1)) ++count;
    return count;
  }
  bool ReadUntil(const std::string& buffer, std::string_view text, std::size_t times) {
    // What has already arrived is looked at first, so a text read by an earlier call is found
    // without waiting. Hits count from the start of the run: to wait for a question to be asked
    // again, `times` must be 2.
    while (Count(buffer, text) < times) {
      if (!ReadSome()) return false;
    }
    return true;
  }
  // Waits for either output; false at the end of both or after a minute.
  bool ReadSome() {
    pollfd polls[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    // The minute applies to one wait without any output, not to the whole run; output that keeps
    // coming starts it again.
    if (poll(polls, 2, 60'000) <= 0) return false;
    bool any = false;
    for (int i = 0; i < 2; ++i) {
      // A pipe whose writer has gone may report POLLHUP without POLLIN. It is read all the same:
      // remaining data is still delivered, and at the end read returns 0 and adds nothing.
      if ((polls[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      char chunk[4096];
      const ssize_t n = read(fds_[i], chunk, sizeof chunk);
      if (n > 0) {
        (i == 0 ? out : err).append(chunk, static_cast<std::size_t>(n));
        any = true;
      }
    }
    return any;
  }

  // Set by posix_spawn, and -1 again once Finish has collected the exit status.
  pid_t pid_ = -1;
  int in_ = -1;
  // Standard output at 0 and standard error at 1; ReadSome picks the buffer by the same index.
  int fds_[2] = {-1, -1};
};

class VyxcliFormatsTest : public ::testing::Test {
 protected:
  // The numbers in the tests come from here. Of the six files under c, five hold "hello", eight
  // times in all: twice in each a.txt and in B.TXT, once in the two with odd names; c.dat has
  // none. The two a.txt are identical. B.TXT has 30 bytes like them but other contents, so equal
  // size alone does not make a duplicate.
  VyxcliFormatsTest() {
    tree_.Write("VYX.INI", "[VYX.0]\n");
    tree_.MakeDir("c/sub");
    tree_.Write("c/a.txt", "hello world\nsecond hello line\n");
    tree_.Write("c/sub/B.TXT", "nothing\nhello, \"quoted\" hello\n");
    tree_.Write("c/sub/a.txt", "hello world\nsecond hello line\n");
    tree_.Write("c/c.dat", "no match here\n");
    tree_.Write("c/" + kBadName, "hello\n");
    tree_.Write("c/" + kNewlineName, "say hello\n");
    drives_.emplace("C=" + tree_.Path("c"));
  }

  // Puts the options common to the tests in front: the fixture's INI file, drive C, and one
  // thread.
  CliRun Run(std::vector<std::string> args) {
    std::vector<std::string> all = {"--ini", tree_.Path("VYX.INI"), "--drive", "C", "--threads", "1"};
    all.insert(all.end(), args.begin(), args.end());
    return RunVyxcli(all, work_);
  }

  // For runs that must succeed: a status other than 0 fails the test, though the output is still
  // parsed and returned.
  Json RunJson(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Text that is not JSON gives a discarded value here rather than an exception, so the failure
    // shows the output itself.
    Json document = Json::parse(run.out, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << run.out;
    return document;
  }

  testing::TempTree tree_;
  // Separate from tree_, so that files put here lie outside the searched drive.
  testing::TempTree work_;
  // Declared after tree_ and so destroyed before it. It is optional because its argument is only
  // built in the constructor's body.
  std::optional<testing::ScopedDriveMap> drives_;
};

// The file lines and, per file, the (line, offset) of its occurrences, as
// the text output lists them.
std::map<std::string, std::vector<std::pair<uint64_t, uint64_t>>> TextOccurrences(const std::string& text) {
  std::map<std::string, std::vector<std::pair<uint64_t, uint64_t>>> files;
  std::string current;
  for (const std::string& line : SplitLines(text)) {
    if (line.size() > 2 && line[1] == ':' && line[2] == '\\') {
      current = line;
      // Makes the entry even when no occurrence follows; the directory test uses nothing but these
      // keys.
      files[current];
    } else if (line.starts_with("Line:") && !current.empty()) {
      // The number follows "Line:" and the offset stands between "):" and the next '/'. In "Line:2
      // (a):7/9" the "):" is at 9 and the '/' at 12, so the offset is the 12 - 9 - 2 = 1 character
      // at 11, and the pair is (2, 7).
      const std::size_t colon = line.find("):");
      const uint64_t number = std::stoull(line.substr(5));
      const std::string offset = line.substr(colon + 2, line.find('/', colon) - colon - 2);
      // A blank offset is taken as 0, since stoull throws on a text without digits.
      const bool blank = offset.find_first_not_of(' ') == std::string::npos;
      files[current].emplace_back(number, blank ? 0 : std::stoull(offset));
    }
  }
  return files;
}

TEST_F(VyxcliFormatsTest, JsonHoldsTheFilesAndOccurrencesOfTheTextOutput) {
  const std::vector<std::string> search = {"--pattern", "*", "--text", "hello", "--all"};
  const CliRun text = Run(search);
  ASSERT_EQ(text.status, 0) << text.err;
  const auto expected = TextOccurrences(text.out);
  // Stops the test when the text output is not understood; two empty maps would otherwise compare
  // equal further down.
  ASSERT_EQ(expected.size(), 5u) << text.out;

  const Json document = RunJson(search);
  EXPECT_EQ(document.at("format"), "vyx-results");
  const Json& request = document.at("request");
  EXPECT_EQ(request.at("mode"), "text");
  EXPECT_EQ(request.at("directory"), nullptr);
  EXPECT_EQ(request.at("drives"), Json::array({"C"}));
  ASSERT_EQ(request.at("strings").size(), 1u);
  EXPECT_EQ(request.at("strings")[0].at("all"), true);

  std::map<std::string, std::vector<std::pair<uint64_t, uint64_t>>> listed;
  std::set<std::string> host_paths;
  std::size_t index = 0;
  for (const Json& file : document.at("files")) {
    // The index is the entry's position in "files", and duplicate groups and extreme lists refer
    // to files by that number.
    EXPECT_EQ(file.at("index"), index++);
    // Like TextOccurrences, this makes an entry for a file without occurrences, so a file that
    // either side lists alone shows up in the comparison.
    auto& occurrences = listed[Bytes(file.at("dos_name"))];
    for (const Json& o : file.at("occurrences")) {
      // Search strings are numbered from 1, and this search has one.
      EXPECT_EQ(o.at("string"), 1);
      occurrences.emplace_back(o.at("line").get<uint64_t>(), o.at("offset").get<uint64_t>());
      const std::string found = Bytes(o.at("found_line").at("text"));
      const auto start = o.at("found_line").at("match_start").get<std::size_t>();
      const auto end = o.at("found_line").at("match_end").get<std::size_t>();
      // The match is a half-open range of byte positions in the decoded line: in "second hello
      // line" it runs from 7 to 12.
      EXPECT_EQ(found.substr(start, end - start), "hello") << found;
    }
    host_paths.insert(Bytes(file.at("host_path")));
    // Size and dates are those of the file on disk.
    EXPECT_EQ(file.at("type"), "file");
    EXPECT_TRUE(file.at("size").is_number()) << file.dump();
    // 19 characters for date and time, 10 for the point and nine digits, 6 for the zone offset.
    EXPECT_EQ(file.at("write").get<std::string>().size(), 35u) << file.dump();  // 2026-01-02T03:04:06.123456789+01:00
  }
  EXPECT_EQ(listed, expected);
  // Names come back byte for byte, also when they are not UTF-8 or hold a line feed.
  const std::set<std::string> on_disk = {tree_.Path("c/a.txt"), tree_.Path("c/sub/B.TXT"), tree_.Path("c/sub/a.txt"),
                                         tree_.Path("c/" + kBadName), tree_.Path("c/" + kNewlineName)};
  EXPECT_EQ(host_paths, on_disk);

  const Json& counts = document.at("report").at("counts");
  EXPECT_EQ(counts.at("found"), 5);
  EXPECT_EQ(counts.at("searched"), 6);
  ASSERT_EQ(document.at("report").at("rows").size(), 1u);
  EXPECT_EQ(document.at("report").at("rows")[0].at("strings")[0].at("occurrences"), 8);
}

TEST_F(VyxcliFormatsTest, PathsAndJsonLinesListTheFilesAndOccurrencesOfTheTextOutput) {
  const std::vector<std::string> search = {"--pattern", "*", "--text", "hello", "--all"};
  const CliRun text = Run(search);
  ASSERT_EQ(text.status, 0) << text.err;
  const auto expected = TextOccurrences(text.out);
  ASSERT_EQ(expected.size(), 5u) << text.out;
  const std::vector<std::string> host_paths = {tree_.Path("c/a.txt"), tree_.Path("c/sub/B.TXT"),
                                               tree_.Path("c/sub/a.txt"), tree_.Path("c/" + kBadName),
                                               tree_.Path("c/" + kNewlineName)};

  // Paths, NUL-separated: every path exactly, also the one with a line feed.
  std::vector<std::string> args = search;
  args.insert(args.end(), {"--format", "paths", "-0"});
  const CliRun nul = Run(args);
  ASSERT_EQ(nul.status, 0) << nul.err;
  // The last path has its NUL as well. The loop below depends on it: without one, find would
  // return npos, end + 1 would wrap to 0 and the loop would start over forever.
  ASSERT_TRUE(nul.out.ends_with('\0'));
  std::vector<std::string> listed;
  for (std::size_t from = 0; from < nul.out.size();) {
    const std::size_t end = nul.out.find('\0', from);
    listed.push_back(nul.out.substr(from, end - from));
    from = end + 1;
  }
  std::ranges::sort(listed);
  std::vector<std::string> sorted_paths = host_paths;
  std::ranges::sort(sorted_paths);
  EXPECT_EQ(listed, sorted_paths);
  // One a line: the same text with line feeds; --null also as --null.
  args = search;
  args.insert(args.end(), {"--format", "paths"});
  const CliRun lines = Run(args);
  ASSERT_EQ(lines.status, 0) << lines.err;
  std::string joined;
  for (const std::string& path : host_paths) joined += path + "\n";
  // A path that contains a line feed splits into two lines. The expected text is split in the same
  // way, so the five paths are six lines on both sides.
  std::vector<std::string> got = SplitLines(lines.out), want = SplitLines(joined);
  std::ranges::sort(got);
  std::ranges::sort(want);
  EXPECT_EQ(got, want);
  args.push_back("--null");
  EXPECT_EQ(std::ranges::count(Run(args).out, '\0'), 5);

  // JSON Lines: begin, a match per occurrence, end, for each file; the summary last.
  args = search;
  args.insert(args.end(), {"--format", "jsonl"});
  const CliRun jsonl = Run(args);
  ASSERT_EQ(jsonl.status, 0) << jsonl.err;
  const std::vector<Json> objects = ParseJsonLines(jsonl.out);
  ASSERT_FALSE(objects.empty());
  std::map<std::string, std::vector<std::pair<uint64_t, uint64_t>>> occurrences;
  std::set<std::string> paths;
  std::string open_path, open_dos;  // the file between its begin and end
  // Leaves out the last object, which has to be the summary. Adding 1 to i avoids size() - 1,
  // which would wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
    const Json& o = objects[i];
    const Json& data = o.at("data");
    const std::string type = o.at("type");
    if (type == "begin") {
      // An empty open_path means that no file is open: "begin" needs that state and fills it,
      // "match" and "end" must name the open file, and "end" empties it again.
      EXPECT_TRUE(open_path.empty()) << "files do not interleave";
      open_path = Bytes(data.at("path"));
      open_dos = Bytes(data.at("dos_name"));
      paths.insert(open_path);
      // A file without any match would still get its entry here and so be noticed in the
      // comparison with the text output.
      occurrences[open_dos];
      EXPECT_EQ(data.at("type"), "file");
    } else if (type == "match") {
      EXPECT_EQ(Bytes(data.at("path")), open_path);
      EXPECT_EQ(data.at("string"), 1);
      const std::string found = Bytes(data.at("found_line").at("text"));
      const auto start = data.at("found_line").at("match_start").get<std::size_t>();
      const auto end = data.at("found_line").at("match_end").get<std::size_t>();
      EXPECT_EQ(found.substr(start, end - start), "hello") << found;
      occurrences[open_dos].emplace_back(data.at("line").get<uint64_t>(), data.at("offset").get<uint64_t>());
    } else {
      ASSERT_EQ(type, "end") << o.dump();
      EXPECT_EQ(Bytes(data.at("path")), open_path);
      open_path.clear();
    }
  }
  EXPECT_TRUE(open_path.empty());
  EXPECT_EQ(occurrences, expected);
  EXPECT_EQ(paths, std::set<std::string>(host_paths.begin(), host_paths.end()));
  const Json& summary = objects.back();
  EXPECT_EQ(summary.at("type"), "summary");
  EXPECT_EQ(summary.at("data").at("files"), 5);
  EXPECT_EQ(summary.at("data").at("occurrences"), 8);
}

// What a machine-readable format says of each file: its write stamp and
// its occurrences (line text, match start, match end), by host path.
struct FoundLineOf {
  std::string text;
  std::size_t start = 0, end = 0;
  bool as_bytes = false;  // written as {"bytes": ...}
  // The defaulted comparison also brings a defaulted ==, which comparing vectors of these needs.
  auto operator<=>(const FoundLineOf&) const = default;
};
// The stamp is kept as the text that the format wrote, so tests compare its exact spelling; the
// lines stay in output order.
struct FileFacts {
  std::string write;
  std::vector<FoundLineOf> lines;
};

FoundLineOf FoundLineFromJson(const Json& found) {
  return {Bytes(found.at("text")), found.at("match_start").get<std::size_t>(), found.at("match_end").get<std::size_t>(),
          found.at("text").is_object()};
}

// Brings the three formats to one map so that a test can hold them to the same expected values.
// Any name other than "jsonl" and "json" is read as CSV.
std::map<std::string, FileFacts> FactsOf(const std::string& format, const std::string& out) {
  std::map<std::string, FileFacts> facts;
  if (format == "jsonl") {
    for (const Json& o : ParseJsonLines(out)) {
      if (o.at("type") == "begin") facts[Bytes(o.at("data").at("path"))].write = o.at("data").at("write");
      if (o.at("type") == "match") {
        facts[Bytes(o.at("data").at("path"))].lines.push_back(FoundLineFromJson(o.at("data").at("found_line")));
      }
    }
  } else if (format == "json") {
    const Json document = Json::parse(out, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << out;
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so the return is written out.
    if (document.is_discarded()) return facts;
    for (const Json& file : document.at("files")) {
      FileFacts& f = facts[Bytes(file.at("host_path"))];
      f.write = file.at("write");
      for (const Json& o : file.at("occurrences")) f.lines.push_back(FoundLineFromJson(o.at("found_line")));
    }
  } else {
    const auto rows = ParseCsv(out);
    // Row 0 is the header. Both kinds of row carry the host path in column 3, which joins an
    // occurrence to its file; the stamp is in column 7 of file rows, and the found line with its
    // match range in columns 14 to 16 of occurrence rows.
    for (std::size_t r = 1; r < rows.size(); ++r) {
      FileFacts& f = facts[rows[r][3]];
      if (rows[r][0] == "file") f.write = rows[r][7];
      if (rows[r][0] == "occurrence") {
        // CSV has no mark for bytes that are not UTF-8, so as_bytes is false for each of its
        // lines.
        f.lines.push_back({rows[r][14], std::stoul(rows[r][15]), std::stoul(rows[r][16]), false});
      }
    }
  }
  return facts;
}

// The first file reaches standard output while the search still runs: the
// search cannot end before the question about the second file is answered,
// and the first file's lines are there before it is.
TEST_F(VyxcliFormatsTest, JsonLinesReachAPipeWhileTheSearchRuns) {
  PipedVyxcli run({"--ini", tree_.Path("VYX.INI"), "--drive", "C", "--threads", "1", "--pattern", "*.txt", "--text",
                   "hello", "--replace", "bye", "--ask", "--format", "jsonl", "--no-undo"});
  // Questions arrive on standard error, apart from the JSON Lines on standard output. Each one is
  // awaited before its answer is sent, which keeps the steps in a fixed order.
  ASSERT_TRUE(run.ErrorHas("[o]k/[c]ancel? ")) << run.err;
  run.Answer("o");
  ASSERT_TRUE(run.ErrorHas("[y]es/[n]o/[c]ancel? ")) << run.err;
  run.Answer("y");
  ASSERT_TRUE(run.OutputHas("\"type\":\"end\"")) << run.out << run.err;
  EXPECT_EQ(run.out.find("\"type\":\"summary\""), std::string::npos) << run.out;
  // Cancel at the next file: the search ends there, with its summary.
  ASSERT_TRUE(run.ErrorHas("[y]es/[n]o/[c]ancel? ", 2)) << run.err;
  run.Answer("c");
  // Reads the remaining output, without which the summary might not be in run.out yet. The exit
  // status is not checked here.
  run.Finish();
  EXPECT_NE(run.out.find("\"type\":\"summary\""), std::string::npos) << run.out;
}

TEST_F(VyxcliFormatsTest, StampsAreStatsToTheNanosecondAndFoundLinesComeWhole) {
  // Has to be in place before the runs: the program writes local time, and the expected stamps end
  // in +00:00.
  const ScopedTimeZone utc("UTC0");
  std::tm old_day{};
  old_day.tm_year = 75, old_day.tm_mon = 2, old_day.tm_mday = 4, old_day.tm_hour = 10, old_day.tm_min = 11,
  old_day.tm_sec = 13;
  // Year 200 and month 11 stand for December 2100, whose seconds since 1970 do not fit a signed
  // 32-bit number.
  std::tm far_day{};
  far_day.tm_year = 200, far_day.tm_mon = 11, far_day.tm_mday = 31, far_day.tm_hour = 23, far_day.tm_min = 59,
  far_day.tm_sec = 58;
  const struct {
    const char* name;
    struct timespec stamp;
    const char* iso;
  } stamped[] = {
      {"c/old.txt", {timegm(&old_day), 123456789}, "1975-03-04T10:11:13.123456789+00:00"},
      {"c/far.txt", {timegm(&far_day), 987654321}, "2100-12-31T23:59:58.987654321+00:00"},
  };
  for (const auto& f : stamped) {
    tree_.Write(f.name, "an old hello\n");
    // The pair is access time, then modification time. It is set after the write, which would
    // otherwise put the current time back.
    const struct timespec both[2] = {f.stamp, f.stamp};
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path(f.name).c_str(), both, 0), 0) << f.name;
  }
  // 505 bytes with the match from 400 to 405, so a line cut short on either side of the match
  // would be noticed.
  const std::string long_line = std::string(400, 'x') + "hello" + std::string(100, 'y');
  tree_.Write("c/long.txt", "first\n" + long_line + "\nlast\n");
  // The byte E9 before a space is not valid UTF-8. It counts as one position, which puts "hello"
  // at 5 to 10. The space also ends the hex escape in the source; a hex digit there would be taken
  // into it.
  tree_.Write("c/latin.txt", "caf\xE9 hello\n");

  for (const std::string format : {"jsonl", "json", "csv"}) {
    SCOPED_TRACE(format);
    const CliRun run = Run({"--pattern", "*.txt", "--text", "hello", "--format", format});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::map<std::string, FileFacts> facts = FactsOf(format, run.out);
    for (const auto& f : stamped) {
      struct stat st {};
      ASSERT_EQ(stat(tree_.Path(f.name).c_str(), &st), 0);
      ASSERT_TRUE(facts.contains(tree_.Path(f.name))) << run.out;
      EXPECT_EQ(facts.at(tree_.Path(f.name)).write, UtcIso(st.st_mtim));
      // The fixed text is checked in addition to the stamp from stat, so a mistake in UtcIso
      // cannot hide one in the program.
      EXPECT_EQ(facts.at(tree_.Path(f.name)).write, f.iso);
    }
    ASSERT_TRUE(facts.contains(tree_.Path("c/long.txt"))) << run.out;
    EXPECT_EQ(facts.at(tree_.Path("c/long.txt")).lines, (std::vector<FoundLineOf>{{long_line, 400, 405, false}}));
    // The two JSON formats must wrap this line as {"bytes": ...}, while CSV holds the raw bytes.
    const bool json = format != "csv";
    EXPECT_EQ(facts.at(tree_.Path("c/latin.txt")).lines,
              (std::vector<FoundLineOf>{{"caf\xE9 hello", 5, 10, json}}));
  }
}

TEST_F(VyxcliFormatsTest, SearchStringsAreWrittenAsTyped) {
  // Mixed case in both strings would show any folding, whether or not the search itself respects
  // case.
  const Json document = RunJson({"--pattern", "*", "--text", "Hello", "--text", "wOrLd", "--case"});
  const Json& strings = document.at("request").at("strings");
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[0].at("text"), "Hello");
  EXPECT_EQ(strings[1].at("text"), "wOrLd");
  EXPECT_EQ(strings[1].at("case"), true);
}

// Each string says which language it is written in; a regular expression
// keeps its text as typed (upper-casing would turn \w into \W).
TEST_F(VyxcliFormatsTest, EachStringNamesItsLanguage) {
  for (const bool utf8 : {false, true}) {
    // A switch applies to the --text before it: the first string has none, the others are a
    // pattern, hex digits and a regular expression. --regex-utf8, added at the end, therefore
    // changes the last string alone.
    std::vector<std::string> args = {"--pattern", "*",        "--text", "Hello", "--text",  "h?llo", "--special",
                                     "--text",    "6869",     "--hex",  "--text", "h\\w+o", "--regex"};
    if (utf8) args.push_back("--regex-utf8");
    const Json document = RunJson(args);
    const Json& strings = document.at("request").at("strings");
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].at("language"), "text");
    EXPECT_EQ(strings[1].at("language"), "pattern");
    EXPECT_EQ(strings[2].at("language"), "hex");
    EXPECT_EQ(strings[3].at("language"), utf8 ? "regex_utf8" : "regex");
    EXPECT_EQ(strings[3].at("special"), true) << "the old field still says it is special";
    EXPECT_EQ(strings[3].at("text"), "h\\w+o");
  }
}

TEST_F(VyxcliFormatsTest, NamesThatAreNotUtf8AreWrittenAsBytes) {
  const Json document = RunJson({"--pattern", "bad*"});
  ASSERT_EQ(document.at("files").size(), 1u);
  const Json& file = document.at("files")[0];
  // The byte FF never occurs in UTF-8. The whole path is then written as bytes, not just the name,
  // so decoding it must give the full path.
  ASSERT_TRUE(file.at("host_path").is_object()) << file.dump();
  EXPECT_EQ(Bytes(file.at("host_path")), tree_.Path("c/" + kBadName));
  EXPECT_EQ(Bytes(file.at("dos_name")), "C:\\" + kBadName);
  EXPECT_EQ(file.at("size"), 6);
  // A name with a line feed is valid UTF-8: a plain string with "\n".
  const Json newline = RunJson({"--pattern", "new*"});
  ASSERT_EQ(newline.at("files").size(), 1u);
  EXPECT_EQ(newline.at("files")[0].at("host_path"), tree_.Path("c/" + kNewlineName));
}

TEST_F(VyxcliFormatsTest, DuplicateGroupsAndExtremeListsHaveTheirOwnArrays) {
  const Json duplicates = RunJson({"--pattern", "*", "--duplicates", "contents"});
  EXPECT_EQ(duplicates.at("request").at("mode"), "duplicates");
  // One group, of the two a.txt; B.TXT has the same size and must stay out.
  ASSERT_EQ(duplicates.at("duplicate_groups").size(), 1u);
  const Json& group = duplicates.at("duplicate_groups")[0];
  EXPECT_EQ(group.at("kind"), "contents");
  std::set<std::string> grouped;
  for (const Json& i : group.at("files")) {
    const Json& file = duplicates.at("files").at(i.get<std::size_t>());
    // Groups are numbered from 1 here, so 1 means element 0 of duplicate_groups. The group's own
    // "files" are indexes from 0 into the document's file list.
    EXPECT_EQ(file.at("duplicate_group"), 1);
    grouped.insert(Bytes(file.at("host_path")));
  }
  EXPECT_EQ(grouped, (std::set<std::string>{tree_.Path("c/a.txt"), tree_.Path("c/sub/a.txt")}));
  // Counts the files that are identical, not the groups.
  EXPECT_EQ(duplicates.at("report").at("counts").at("identical"), 2);
  // The streaming formats list the group's files too, JSON Lines after the group.
  const CliRun paths = Run({"--pattern", "*", "--duplicates", "contents", "--format", "paths"});
  ASSERT_EQ(paths.status, 0) << paths.err;
  const std::vector<std::string> path_lines = SplitLines(paths.out);
  EXPECT_EQ(std::set<std::string>(path_lines.begin(), path_lines.end()), grouped);
  const CliRun jsonl = Run({"--pattern", "*", "--duplicates", "contents", "--format", "jsonl"});
  ASSERT_EQ(jsonl.status, 0) << jsonl.err;
  const std::vector<Json> objects = ParseJsonLines(jsonl.out);
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.front().at("type"), "group");
  EXPECT_EQ(objects.front().at("data").at("kind"), "contents");

  const Json extreme = RunJson({"--pattern", "*", "--extreme", "largest:2"});
  ASSERT_EQ(extreme.at("extreme_lists").size(), 1u);
  const Json& list = extreme.at("extreme_lists")[0];
  EXPECT_EQ(list.at("kind"), "largest");
  EXPECT_EQ(list.at("count"), 2);
  ASSERT_EQ(list.at("files"), Json::array({0, 1}));
  const Json& files = extreme.at("files");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_GE(files[0].at("size").get<uint64_t>(), files[1].at("size").get<uint64_t>());
  // Three files share the largest size, 30 bytes, so the test checks sizes and leaves open which
  // two are listed.
  EXPECT_EQ(files[0].at("size"), 30);
  // The array is present but empty in a run that did not look for duplicates.
  EXPECT_TRUE(extreme.at("duplicate_groups").empty());
}

TEST_F(VyxcliFormatsTest, CsvHasAHeaderAndARowPerFileAndPerOccurrence) {
  // A sixth file with matches, one in each of its two lines.
  tree_.Write("c/formula.txt", "=HYPERLINK(\"http://x\",\"hello\")\n@hello\n");
  const CliRun run = Run({"--pattern", "*", "--text", "hello", "--all", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = ParseCsv(run.out);
  ASSERT_FALSE(rows.empty());
  const std::vector<std::string> header = rows[0];
  ASSERT_EQ(header.size(), 18u);
  EXPECT_EQ(header[0], "record");
  EXPECT_EQ(header[3], "host_path");
  EXPECT_EQ(header[4], "type");
  EXPECT_EQ(header[14], "found_line");
  EXPECT_EQ(header[15], "match_start");
  EXPECT_EQ(header[16], "match_end");
  std::map<std::string, int> occurrences;  // host path -> occurrence rows
  std::set<std::string> files;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 18u) << r;
    if (rows[r][0] == "file") {
      files.insert(rows[r][3]);
      EXPECT_EQ(rows[r][4], "file");
      EXPECT_FALSE(rows[r][5].empty());  // size
    } else {
      ASSERT_EQ(rows[r][0], "occurrence");
      // Relies on the order of the rows: a file's own row must have been seen before its
      // occurrences.
      EXPECT_TRUE(files.contains(rows[r][3])) << "an occurrence row follows its file row";
      EXPECT_EQ(rows[r][11], "1");
      ++occurrences[rows[r][3]];
    }
  }
  std::vector<std::string> formula_lines;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r][0] == "occurrence" && rows[r][3] == tree_.Path("c/formula.txt")) formula_lines.push_back(rows[r][14]);
  }
  // Lines that a spreadsheet would take for formulas stay text.
  EXPECT_EQ(formula_lines, (std::vector<std::string>{"'=HYPERLINK(\"http://x\",\"hello\")", "'@hello"}));
  EXPECT_EQ(files.size(), 6u);
  EXPECT_TRUE(files.contains(tree_.Path("c/" + kNewlineName)));
  EXPECT_TRUE(files.contains(tree_.Path("c/" + kBadName)));
  EXPECT_EQ(occurrences[tree_.Path("c/a.txt")], 2);
  EXPECT_EQ(occurrences[tree_.Path("c/sub/B.TXT")], 2);
  // The found line with quotes and a comma survives its quoting.
  EXPECT_NE(run.out.find("\"hello, \"\"quoted\"\" hello\""), std::string::npos) << run.out;
}

TEST_F(VyxcliFormatsTest, DirectoryToolsNameTheirModeAndListTheirDirectories) {
  tree_.MakeDir("c/empty");
  tree_.MakeDir("c/gone/deeper");
  tree_.Write("c/gone/deeper/f.txt", "x\n");
  // `directory` is a Json value so that the table can hold either a path or null, which the
  // directory search must report.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* mode;
    Json directory;
    bool empty_only;
    std::set<std::string> listed;  // the entries' DOS names
  } cases[] = {
      {"directory report", {"--dir-report", "C:\\"}, "dir-report", "C:\\", false,
       {"C:\\", "C:\\sub", "C:\\empty", "C:\\gone", "C:\\gone\\deeper"}},
      {"empty directories", {"--dir-report", "C:\\", "--empty-only"}, "dir-report", "C:\\", true, {"C:\\empty"}},
      {"directory search", {"--pattern", "*e*", "--dirs-only"}, "dirs-only", nullptr, false,
       {"C:\\empty", "C:\\gone", "C:\\gone\\deeper"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun text = Run(c.args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::set<std::string> text_entries;
    // The directory names are the keys of the map; the occurrence lists are not used.
    for (const auto& [line, occurrences] : TextOccurrences(text.out)) text_entries.insert(line);
    const Json document = RunJson(c.args);
    EXPECT_EQ(document.at("request").at("mode"), c.mode);
    EXPECT_EQ(document.at("request").at("directory"), c.directory);
    EXPECT_EQ(document.at("request").at("empty_only"), c.empty_only);
    std::set<std::string> listed;
    for (const Json& entry : document.at("files")) {
      listed.insert(Bytes(entry.at("dos_name")));
      EXPECT_EQ(entry.at("type"), "directory") << entry.dump();
      EXPECT_TRUE(Bytes(entry.at("host_path")).starts_with(tree_.Path("c"))) << entry.dump();
    }
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(listed, text_entries) << text.out;
    // The paths are the host paths of the JSON entries.
    std::set<std::string> host_paths;
    for (const Json& entry : document.at("files")) host_paths.insert(Bytes(entry.at("host_path")));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format", "paths"});
    const CliRun paths = Run(args);
    ASSERT_EQ(paths.status, 0) << paths.err;
    const std::vector<std::string> path_lines = SplitLines(paths.out);
    EXPECT_EQ(std::set<std::string>(path_lines.begin(), path_lines.end()), host_paths);
    // Sets hide repeats, so the number of lines is compared too: a directory printed twice fails
    // here.
    EXPECT_EQ(path_lines.size(), host_paths.size());
  }
  // The deleter names its directory; what it removed is listed among the
  // lines of no file (the entries are gone).
  const Json removal = RunJson({"--delete-dir", "C:\\gone", "--yes"});
  EXPECT_EQ(removal.at("request").at("mode"), "delete-dir");
  EXPECT_EQ(removal.at("request").at("directory"), "C:\\gone");
  EXPECT_TRUE(removal.at("files").empty()) << removal.dump();
  const Json& other = removal.at("other_lines");
  EXPECT_NE(std::find(other.begin(), other.end(), Json("C:\\gone\\deeper\\f.txt")), other.end()) << other.dump();
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("c/gone")));
}

TEST_F(VyxcliFormatsTest, TextIsTheDefaultAndABadFormatIsAUsageError) {
  const CliRun plain = Run({"--pattern", "*.dat"});
  const CliRun text = Run({"--pattern", "*.dat", "--format", "text"});
  ASSERT_EQ(text.status, 0);
  // Lines starting with "Runtime " can differ between two runs of the same search, so they are
  // left out of the comparison.
  auto without_times = [](const std::string& out) {
    std::vector<std::string> lines = SplitLines(out);
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("Runtime "); });
    return lines;
  };
  EXPECT_EQ(without_times(plain.out), without_times(text.out));
  EXPECT_NE(text.out.find("C:\\c.dat"), std::string::npos);

  const CliRun bad = Run({"--format", "xml"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--format: bad value 'xml'"), std::string::npos) << bad.err;
  for (const char* format : {"text", "jsonl"}) {
    const CliRun null = Run({"--format", format, "-0"});
    EXPECT_EQ(null.status, 2) << format;
    EXPECT_NE(null.err.find("--null goes with --format paths"), std::string::npos) << null.err;
  }
}

TEST_F(VyxcliFormatsTest, ListDrivesPrintsTheDriveMap) {
  // Calls RunVyxcli directly, because Run would add a drive and a thread option. The expected line
  // is the drive letter with its colon, a tab and the host directory.
  const CliRun run = RunVyxcli({"--ini", tree_.Path("VYX.INI"), "--list-drives"}, work_);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "C:\t" + tree_.Path("c") + "\n");
}

}  // namespace
}  // namespace vyx
