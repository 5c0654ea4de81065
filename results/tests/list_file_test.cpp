/*
 * Checks that a NodeList is written to a file as its texts joined end to end, and that a target
 * that can't be opened gives 0 and one error message. A fixture maps C: to a temporary directory
 * through VYX_DRIVES, so the tests name files by drive paths and look at the results through the
 * host's file system.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/recording_desktop.h"
#include "results/node_list.h"

namespace vyx {
namespace {

namespace fs = std::filesystem;

// Drive C: is a fresh temporary directory; no other drive is mapped.
class ListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    root_ = fs::temp_directory_path() / ("vyx_list_file_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub");
    ::setenv("VYX_DRIVES", ("C=" + root_.string()).c_str(), 1);
    // Comes after the variable is set, because the drives are configured from it here; TearDown
    // calls it again so that the mapping does not outlive the test.
    ConfigureDrives();
  }
  void TearDown() override {
    fs::remove_all(root_);
    ::unsetenv("VYX_DRIVES");
    ConfigureDrives();
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root_;
};

TEST_F(ListFileTest, WritesTextsConcatenatedAndReplacesTheFile) {
  RecordingDesktop desktop;
  const std::vector<std::string> texts = {"REM changed\r\n", "", "SET PATH=C:\\OS2;\r\n",
                                          std::string(600, 'p') + "\r\n", "last line without end"};
  std::string expected;
  NodeList list;
  for (const auto& t : texts) {
    ASSERT_NE(AppendToList(list.end, t), nullptr);
    expected += t;
  }
  std::ofstream(root_ / "sub" / "CONFIG.SYS") << "old contents that are longer than nothing";

  EXPECT_EQ(WriteListToFile(list.first, list.end, "C:\\sub\\CONFIG.SYS"), 1);
  const std::string written = Read(root_ / "sub" / "CONFIG.SYS");
  EXPECT_EQ(written, expected);
  // A node's size counts one more than its text, so writing size bytes instead of the text would
  // put an extra byte behind each piece.
  EXPECT_EQ(written.find('\0'), std::string::npos);
  EXPECT_TRUE(desktop.errors().empty());

  NodeList empty;
  // A list without texts still creates its file, with length 0.
  EXPECT_EQ(WriteListToFile(empty.first, empty.end, "C:\\sub\\EMPTY.TXT"), 1);
  EXPECT_TRUE(fs::exists(root_ / "sub" / "EMPTY.TXT"));
  EXPECT_EQ(fs::file_size(root_ / "sub" / "EMPTY.TXT"), 0u);
}

TEST_F(ListFileTest, BadTargetReportedWithItsMessageAndNothingWritten) {
  struct Case {
    const char* name;
    const char* target;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing directory", "C:\\nowhere\\OUT.TXT",
       "Can't open file C:\\nowhere\\OUT.TXT: \nfile does not exist."},
      {"target is a directory", "C:\\sub", "Can't open file C:\\sub: \nacces denied."},
      {"drive not mapped", "Q:\\OUT.TXT", "File Open Error: 15 File: Q:\\OUT.TXT."},
  };
  for (const auto& c : cases) {
    RecordingDesktop desktop;
    NodeList list;
    AppendToList(list.end, "data\r\n");
    EXPECT_EQ(WriteListToFile(list.first, list.end, c.target), 0) << c.name;
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_FALSE(fs::exists(root_ / "nowhere")) << c.name;
    EXPECT_TRUE(fs::is_directory(root_ / "sub")) << c.name;
    EXPECT_TRUE(fs::is_empty(root_ / "sub")) << c.name;
  }
}

}  // namespace
}  // namespace vyx
