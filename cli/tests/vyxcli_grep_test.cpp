// The files a plain literal search lists on a real tree are exactly the
// files `grep -rlF` lists there. Runs where grep and /usr/include exist.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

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

}  // namespace
