// The files a plain literal search lists on a real tree are exactly the
// files `grep -rlF` lists there; a regular-expression search lists the
// files, and finds the occurrences, that `grep -P` does, on a small fixture
// and on a real tree. Runs where grep (with -P) and /usr/include exist.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/tests/capture_output.h"

namespace {

using vyx::testing::CaptureOutput;

std::set<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::set<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) lines.insert(line);
  }
  return lines;
}

// "C:\usr\include\x.h" -> "/usr/include/x.h" (drive C: is the root).
std::string HostName(std::string dos) {
  dos.erase(0, 2);
  for (char& c : dos) c = c == '\\' ? '/' : c;
  return dos;
}

TEST(VyxcliGrepTest, LiteralSearchListsTheFilesGrepLists) {
  const char* tree = "/usr/include";
  if (access(tree, R_OK) != 0 || CaptureOutput({"grep", "--version"}).status != 0) {
    GTEST_SKIP() << "needs grep and " << tree;
  }
  const std::string dir = ::testing::TempDir() + "vyxcli_grep";
  mkdir(dir.c_str(), 0700);
  setenv("VYX_DRIVES", "C=/", 1);
  setenv("VYX_INI", (dir + "/VYX.INI").c_str(), 1);

  for (const char* literal : {"__BEGIN_DECLS", "sizeof (struct", "EOWNERDEAD"}) {
    const std::string vyx = CaptureOutput({VYXCLI_PATH, "--drive", "C", "--path", "usr/include", "--pattern", "*",
                                           "--text", literal, "--case", "--no-found-line"})
                                .out;
    std::set<std::string> listed;
    for (const std::string& line : LinesStartingWith(vyx, "C:\\")) listed.insert(HostName(line));
    const std::set<std::string> grepped = LinesStartingWith(CaptureOutput({"grep", "-rlF", "-e", literal, tree}).out, "/");
    EXPECT_FALSE(grepped.empty()) << literal;
    EXPECT_EQ(listed, grepped) << literal;
  }
}

bool GrepHasPerl() {
  return CaptureOutput({"env", "LC_ALL=C", "grep", "-P", "x", "/dev/null"}).status == 1;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The number after `"key":` in a JSON line (0 when missing).
unsigned long long NumberAfter(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? 0 : std::stoull(line.substr(at + key.size() + 3));
}

using Found = std::set<std::tuple<std::string, unsigned long long, unsigned long long>>;  // path, offset, length

// vyxcli's occurrences (--format jsonl): host path, file offset, length.
Found VyxOccurrences(const std::string& jsonl) {
  Found found;
  for (const std::string& line : LinesStartingWith(jsonl, "{\"type\":\"match\"")) {
    const std::size_t p = line.find("\"path\":\"") + 8;
    found.emplace(line.substr(p, line.find('"', p) - p), NumberAfter(line, "offset"),
                  NumberAfter(line, "match_end") - NumberAfter(line, "match_start"));
  }
  return found;
}

// grep -rPob's occurrences ("path:offset:text" lines).
Found GrepOccurrences(const std::string& out) {
  Found found;
  for (const std::string& line : LinesStartingWith(out, "/")) {
    const std::size_t a = line.find(':');
    const std::size_t b = line.find(':', a + 1);
    found.emplace(line.substr(0, a), std::stoull(line.substr(a + 1, b - a - 1)), line.size() - b - 1);
  }
  return found;
}

// Every expression lists the files grep -P lists and finds, occurrence by
// occurrence, what grep -P -o finds (in the C locale grep -P reads bytes,
// as vyxcli does without --regex-utf8). The fixture holds what line-wise
// matching must get right: a match the whole text would give across a
// line feed, carriage returns before the line feed, empty lines, a NUL
// byte, bytes above 127 and a long line with its match at the end.
TEST(VyxcliGrepTest, RegexSearchFindsWhatGrepPFindsOnAFixture) {
  if (CaptureOutput({"grep", "--version"}).status != 0 || !GrepHasPerl()) GTEST_SKIP() << "needs grep -P";
  const std::string dir = ::testing::TempDir() + "vyxcli_grep_regex";
  const std::string tree = dir + "/tree";
  mkdir(dir.c_str(), 0700);
  mkdir(tree.c_str(), 0700);
  mkdir((tree + "/sub").c_str(), 0700);
  WriteFile(tree + "/pm.c", "#define PM_RESUME 1\n  #  define\tPM_SUSPEND 2\nint main(void) { return foo12 + bar7; }\n");
  WriteFile(tree + "/colour.txt", "The colour of\nmoney and COLOR\r\nabcde\nfghij klmno pqrst\nendx\r\nnext x\n");
  WriteFile(tree + "/across.txt", "abcde fghij\nklmno\nPM_\nRESUME\n");
  WriteFile(tree + "/sub/blank.txt", "\n\n\nfoo7 int\n\naXc a\nc\n");
  static constexpr char kBytes[] = "abc\0xyz ACPI_RESUME\n\xe9t\xe9 caf\xc3\xa9\n";
  WriteFile(tree + "/sub/bytes.bin", std::string(kBytes, sizeof kBytes - 1));
  WriteFile(tree + "/sub/long.txt", std::string(100000, 'q') + " HIBERNATE_RESUME\n");
  setenv("VYX_DRIVES", ("C=" + tree).c_str(), 1);
  setenv("VYX_INI", (dir + "/VYX.INI").c_str(), 1);

  struct Row {
    const char* expression;
    bool case_sensitive;
  };
  for (const Row row : {Row{"colou?r", true}, Row{"colou?r", false}, Row{"[A-Z]+_RESUME", true},
                        Row{"\\w{5}\\s+\\w{5}\\s+\\w{5}", true}, Row{"\\w{5}\\s+\\w{5}\\s+\\w{5}", false}, Row{"\\w{5}\\s+\\w{5}\\s+\\w{5}", false}, Row{"^\\s*#\\s*define\\s+(\\w+)", true},
                        Row{"(foo|bar)\\d+", true}, Row{"\\bint\\b", true}, Row{"x$", true}, Row{"a.c", false},
                        Row{"(?<=PM_)[A-Z]+", true}, Row{"\\d+\\z", true}, Row{"(?i)resume", true},
                        Row{"[\\x80-\\xff]+", true}, Row{"^foo|^c$", true}}) {
    std::vector<std::string> vyx_args = {VYXCLI_PATH, "--drive", "C", "--pattern", "*", "--format", "jsonl",
                                         "--text", row.expression, "--regex", "--all"};
    std::vector<std::string> grep_args = {"env", "LC_ALL=C", "grep", "-rPoba"};
    if (row.case_sensitive) {
      vyx_args.push_back("--case");
    } else {
      grep_args.push_back("-i");
    }
    grep_args.insert(grep_args.end(), {"-e", row.expression, tree});
    const Found vyx = VyxOccurrences(CaptureOutput(vyx_args).out);
    const Found grepped = GrepOccurrences(CaptureOutput(grep_args).out);
    EXPECT_FALSE(grepped.empty()) << row.expression;
    EXPECT_EQ(vyx, grepped) << row.expression;
  }
}

// On a real tree the files listed are grep -rlP's (files reached through a
// symbolic link are left out: grep -r does not follow one, vyxcli lists it).
TEST(VyxcliGrepTest, RegexSearchListsTheFilesGrepPListsOnARealTree) {
  const char* tree = "/usr/include";
  if (access(tree, R_OK) != 0 || CaptureOutput({"grep", "--version"}).status != 0 || !GrepHasPerl()) {
    GTEST_SKIP() << "needs grep -P and " << tree;
  }
  const std::string dir = ::testing::TempDir() + "vyxcli_grep_regex_tree";
  mkdir(dir.c_str(), 0700);
  setenv("VYX_DRIVES", "C=/", 1);
  setenv("VYX_INI", (dir + "/VYX.INI").c_str(), 1);
  for (const char* expression : {"__attribute__\\s*\\(\\(\\w+", "#\\s*define\\s+_[A-Z_]+_H\\b", "E[A-Z]{3,}LOCK\\b"}) {
    const std::string vyx = CaptureOutput({VYXCLI_PATH, "--drive", "C", "--path", "usr/include", "--pattern", "*",
                                           "--text", expression, "--regex", "--case", "--no-found-line"})
                                .out;
    std::set<std::string> listed;
    for (const std::string& line : LinesStartingWith(vyx, "C:\\")) {
      struct stat st;
      const std::string host = HostName(line);
      if (lstat(host.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) listed.insert(host);
    }
    const std::set<std::string> grepped =
        LinesStartingWith(CaptureOutput({"env", "LC_ALL=C", "grep", "-rlP", "-e", expression, tree}).out, "/");
    EXPECT_FALSE(grepped.empty()) << expression;
    EXPECT_EQ(listed, grepped) << expression;
  }
}

}  // namespace
