// The files a plain literal search lists on a real tree are exactly the
// files `grep -rlF` lists there. Runs where grep and /usr/include exist.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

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
  if (access(tree, R_OK) != 0 || system("command -v grep >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs grep and " << tree;
  }
  const std::string dir = testing::TempDir() + "vyxcli_grep";
  const std::string env = "VYX_DRIVES='C=/' VYX_INI='" + dir + "/VYX.INI' ";
  Capture("mkdir -p '" + dir + "'");

  for (const char* literal : {"__BEGIN_DECLS", "sizeof (struct", "EOWNERDEAD"}) {
    const std::string vyx = Capture(env + VYXCLI_PATH + " --drive C --path usr/include --pattern '*' --text '" +
                                literal + "' --case --no-found-line 2>/dev/null");
    std::set<std::string> listed;
    for (const std::string& line : LinesStartingWith(vyx, "C:\\")) listed.insert(HostName(line));
    const std::set<std::string> grepped = LinesStartingWith(Capture(std::string("grep -rlF -e '") + literal + "' " + tree), "/");
    EXPECT_FALSE(grepped.empty()) << literal;
    EXPECT_EQ(listed, grepped) << literal;
  }
}

}  // namespace
