// Memory and swap figures from a directory laid out as /proc.
#include "platform/memory_info.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;

TEST(MemoryInfo, FiguresComeFromMeminfoAndShmmax) {
  TempTree proc;
  proc.MakeDir("sys/kernel");
  proc.Write("meminfo",
             "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:    3000000 kB\n"
             "Buffers:           20000 kB\nCached:           900000 kB\nSwapTotal:       2000000 kB\n"
             "SwapFree:         1500000 kB\n");
  proc.Write("sys/kernel/shmmax", "1048576000\n");
  rlimit as{}, data{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &as), 0);
  ASSERT_EQ(getrlimit(RLIMIT_DATA, &data), 0);
  // The figures expected below hold only when neither limit is set, so a limited process skips the
  // test.
  if (as.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "address space is limited";

  const auto figures = QueryMemoryFigures(proc.root());
  ASSERT_TRUE(figures.has_value());
  // Resident memory is total less available, 8000000 - 3000000 = 5000000. The next two are
  // available memory plus free swap, 3000000 + 1500000 = 4500000. The last is shmmax turned from
  // bytes into kB, 1048576000 / 1024 = 1024000, which is below that sum.
  EXPECT_EQ(*figures, (MemoryFigures{8000000, 5000000, 4500000, 4500000, 1024000}));

  // Without MemAvailable: free + buffers + cached; without shmmax no limit.
  proc.Write("meminfo", "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\nSwapFree: 7 kB\n");
  std::filesystem::remove(proc.Path("sys/kernel/shmmax"));
  // Available is 100 + 20 + 30 = 150, so resident is 1000 - 150 = 850 and the sum with free swap
  // is 150 + 7 = 157. With shmmax gone the last figure is that sum too.
  EXPECT_EQ(QueryMemoryFigures(proc.root()), (MemoryFigures{1000, 850, 157, 157, 157}));

  // A meminfo that exists but holds no known line gives no figures at all; the next test covers
  // the absent file, where sysinfo steps in.
  proc.Write("meminfo", "Garbage\n");
  EXPECT_EQ(QueryMemoryFigures(proc.root()), std::nullopt);
}

TEST(MemoryInfo, WithoutMeminfoSysinfoAnswers) {
  TempTree empty;
  const auto figures = QueryMemoryFigures(empty.root());
  ASSERT_TRUE(figures.has_value());
  // These are figures of the running machine, so only relations between them can be checked.
  EXPECT_GT(figures->total_physical, 0u);
  EXPECT_LE(figures->total_resident, figures->total_physical);
}

TEST(MemoryInfo, SwapAreasAreListedWithTheirNamesDecoded) {
  TempTree proc;
  // The kernel writes a blank in a name as a backslash and its octal code, here 040 for 32. The
  // heading and the line with too few fields must not become areas.
  proc.Write("swaps",
             "Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority\n"
             "/dev/sda3                               partition\t1998844\t\t10240\t\t-2\n"
             "/swap\\040file                          file\t\t524284\t\t0\t\t-3\n"
             "broken line\n");
  const auto areas = ReadSwapAreas(proc.root());
  ASSERT_TRUE(areas.has_value());
  EXPECT_EQ(*areas, (std::vector<SwapArea>{{"/dev/sda3", 1998844, 10240}, {"/swap file", 524284, 0}}));

  // No swap in use is an empty list; only a missing file is nullopt.
  proc.Write("swaps", "Filename\tType\tSize\tUsed\tPriority\n");
  EXPECT_EQ(ReadSwapAreas(proc.root()), std::vector<SwapArea>{});
  std::filesystem::remove(proc.Path("swaps"));
  EXPECT_EQ(ReadSwapAreas(proc.root()), std::nullopt);
}

TEST(MemoryInfo, KernelReleaseGivesTheVersionNumbers) {
  // At most three numbers are taken and text after them is ignored; a missing number is 0, so
  // "4.19" has revision 0.
  const struct {
    const char* release;
    unsigned long major, minor, revision;
  } cases[] = {
      {"6.1.0-18-amd64", 6, 1, 0}, {"5.15.133.1-microsoft", 5, 15, 133}, {"4.19", 4, 19, 0}, {"odd", 0, 0, 0}};
  for (const auto& c : cases) {
    const SystemVersion v = ParseKernelRelease(c.release);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
    EXPECT_EQ(v.revision, c.revision) << c.release;
  }
  EXPECT_GE(QuerySystemVersion().major, 2u);
  EXPECT_GE(MemoryPageSize(), 4096u);
}

}  // namespace
}  // namespace vyx
