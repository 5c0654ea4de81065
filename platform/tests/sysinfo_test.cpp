/*
 * Checks figures and settings of the running system: memory, boot drive, environment values shown
 * in DOS form, the limit on open files and the program's own directory. Where drives matter, a
 * scoped map sets them for one test or one case. The tests of memory and open files compare with
 * what the kernel reports, so they hold on machines of different size.
 */
#include "platform/sysinfo.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>

#include "platform/program_dir.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;

// Reads the first word of each line and skips the rest until MemTotal is found; the number after
// it is in kB, hence the factor 1024 below.
TEST(SysInfo, TotalMemoryIsWhatTheKernelReports) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t kilobytes = 0;
  while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
  ASSERT_TRUE(meminfo >> kilobytes);
  EXPECT_EQ(TotalPhysicalMemory(), kilobytes * 1024);
}

TEST(SysInfo, BootDriveIsTheDriveOfTheRoot) {
  TempTree tree;
  struct Case {
    std::string map;
    char boot;
  };
  // The drive mapped to "/" wins even when C exists, as in the third case. When no drive holds
  // "/", the answer is C, though only F is mapped.
  const Case cases[] = {
      {"C=/", 'C'},
      {"D=/", 'D'},
      {"C=" + tree.root() + ";E=/", 'E'},
      {"F=" + tree.root(), 'C'},
  };
  for (const Case& c : cases) {
    ScopedDriveMap map(c.map);
    EXPECT_EQ(BootDrive(), c.boot) << c.map;
  }
}

TEST(SysInfo, ShowsHostPathListsInDosForm) {
  TempTree tree;
  // D lies inside the tree of C here, so a path below it fits both drives; the deeper root must
  // win, giving "D:\tools".
  ScopedDriveMap map("C=/;D=" + tree.root());
  struct Case {
    std::string value;
    std::optional<std::string> dos;
  };
  const Case cases[] = {
      {"/usr/bin:/bin", "C:\\usr\\bin;C:\\bin"},
      {"/", "C:\\"},
      {tree.Path("tools") + ":/opt", "D:\\tools;C:\\opt"},
      // Split as the shell splits: empty elements, "." and relative ones
      // stay as they are, in their places.
      {"/usr/bin::/bin", "C:\\usr\\bin;;C:\\bin"},
      {"/usr/bin:", "C:\\usr\\bin;"},
      {":/bin", ";C:\\bin"},
      {".:/bin:bin/tools", ".;C:\\bin;bin/tools"},
      // No absolute element, a ";" that would split an element, or a URL:
      // no path list.
      {"relative:.", std::nullopt},
      {":0", std::nullopt},
      {"/bin:a;b", std::nullopt},
      {"http://example", std::nullopt},
      {"hello", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPathListToDos(c.value), c.dos) << c.value;

  setenv("VYX_TEST_PATHS", "/usr/bin:/bin", 1);
  setenv("VYX_TEST_WORD", "plain text", 1);
  unsetenv("VYX_TEST_UNSET");
  // Only a value that is a path list is converted; other text comes back unchanged, and an unset
  // variable is nullopt rather than empty.
  EXPECT_EQ(ScanEnv("VYX_TEST_PATHS"), "C:\\usr\\bin;C:\\bin");
  EXPECT_EQ(ScanEnv("VYX_TEST_WORD"), "plain text");
  EXPECT_EQ(ScanEnv("VYX_TEST_UNSET"), std::nullopt);
}

TEST(SysInfo, PathListOffEveryDriveStaysAsItIs) {
  TempTree tree;
  // No drive holds /usr/bin now, so the list cannot be converted and ScanEnv hands back the host
  // text.
  ScopedDriveMap map("D=" + tree.root());
  EXPECT_EQ(HostPathListToDos("/usr/bin"), std::nullopt);
  setenv("VYX_TEST_PATHS", "/usr/bin:/bin", 1);
  EXPECT_EQ(ScanEnv("VYX_TEST_PATHS"), "/usr/bin:/bin");
}

TEST(SysInfo, RaisesTheFileHandleLimitToTheHardLimit) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_max <= 64) GTEST_SKIP() << "hard limit too low to lower the soft limit first";
  // Lowers the soft limit so that there is something to raise. The hard limit stays as it was,
  // because a process without privileges could not raise that again.
  limit.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

  const auto raised = RaiseFileHandleLimit();
  ASSERT_TRUE(raised) << raised.error();
  EXPECT_EQ(*raised, limit.rlim_max);
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(limit.rlim_cur, limit.rlim_max);
}

TEST(ProgramDirectory, IsTheDirectoryHoldingThisProgram) {
  const std::string dir = ProgramDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_FALSE(dir.ends_with('/'));
  // The name must match that of the built test program; renaming the target breaks this check.
  std::ifstream self(dir + "/platform_sysinfo_test");
  EXPECT_TRUE(self.good()) << dir;
}

}  // namespace
}  // namespace vyx
