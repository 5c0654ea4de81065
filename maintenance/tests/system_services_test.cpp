// Reboot command, file handle limit and the swap space of the system
// information window.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/swap_space.h"
#include "maintenance/system_services.h"
#include "maintenance/tests/path_test_tree.h"
#include "platform/config_sys_source.h"
#include "platform/recording_desktop.h"
#include "settings/profile_access.h"
#include "settings/profile_file.h"

namespace vyx {
namespace {

using testing_support::PathTestTree;
using Lines = std::vector<std::string>;

// Covers the three ways a command can fail: its own exit status (1), a program that cannot be
// found (2) and a text that cannot be split into a command (87). The empty command belongs to the
// last kind.
TEST(SystemServices, RebootRunsTheCommandWithoutAShellAndReportsFailures) {
  PathTestTree tree;
  RecordingDesktop desktop;
  // The name contains a blank, so the file appears under it only if the quoted text reaches touch
  // as one argument.
  const std::string mark = tree.Host("c/rebooted;false $(id)");
  const struct {
    const char* name;
    std::string command;
    uint32_t rc;
  } cases[] = {
      {"command runs", "touch '" + mark + "'", 0},
      {"command fails", "false", 1},
      {"program missing", "vyx-no-such-reboot-program now", 2},
      {"unclosed quote", "touch 'x", 87},
      {"empty command", "  ", 87},
  };
  // The first row creates the file that is looked for after the loop.
  for (const auto& c : cases) {
    desktop.Clear();
    EXPECT_EQ(RebootSystem(c.command), c.rc) << c.name;
    const Lines expected =
        c.rc == 0 ? Lines{} : Lines{"Error on reboot request. DosDevIOCtl Returncode was: " + std::to_string(c.rc) + "."};
    EXPECT_EQ(desktop.errors(), expected) << c.name;
  }
  EXPECT_TRUE(std::filesystem::exists(mark)) << "the name went to no shell";
}

// A request of 500 is raised to 564, that is by 64 more than asked, as long as the hard limit
// allows it.
TEST(SystemServices, FileHandlesAreRaisedTowardTheNeedWithinTheHardLimit) {
  // The limit belongs to the whole process, so it is kept here and put back at the end for the
  // tests that follow.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // The hard limit must be finite, leave room for 564 handles and fit into the 32-bit argument
  // used below.
  if (saved.rlim_max == RLIM_INFINITY || saved.rlim_max < 1000 || saved.rlim_max > 0xFFFFFFF0u) {
    GTEST_SKIP() << "the hard limit of open files leaves no room for the cases: " << saved.rlim_max;
  }
  RecordingDesktop desktop;
  // Only the soft limit is lowered. A process without privileges could not raise a lowered hard
  // limit again.
  rlimit low = saved;
  low.rlim_cur = 200;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const auto soft = [] {
    rlimit now{};
    getrlimit(RLIMIT_NOFILE, &now);
    return static_cast<uint64_t>(now.rlim_cur);
  };

  EXPECT_EQ(EnsureFileHandles(100), 200u) << "enough already: nothing changes";
  EXPECT_EQ(soft(), 200u);
  EXPECT_EQ(EnsureFileHandles(500), 564u);
  EXPECT_EQ(soft(), 564u);
  EXPECT_TRUE(desktop.errors().empty());

  const auto hard = static_cast<uint32_t>(saved.rlim_max);
  // The extra 64 do not fit above the hard limit, so the result stops there and the user is told,
  // although the number asked for was reached.
  EXPECT_EQ(EnsureFileHandles(hard), saved.rlim_max);
  EXPECT_EQ(soft(), saved.rlim_max);
  EXPECT_EQ(desktop.errors(), Lines{"DosSetMaxFilehandles error: 4. VYX V7.5c doesn't get " + std::to_string(hard) +
                                    " filehandles!"});
  // Reached even when a check above fails, since those are EXPECTs and do not leave the test.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

// A directory in the test tree serves as /proc, so the swap areas of the real machine have no
// influence.
class SwapSpaceTest : public ::testing::Test {
 protected:
  SwapSpaceTest() {
    tree_.MakeDir("proc");
    tree_.MakeDir("c/os2/system");
  }
  // Writes the heading and one line per area. An empty list still makes the file, which is a
  // different case from no file at all.
  void Swaps(const Lines& areas) {
    std::string text = "Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority\n";
    for (const std::string& a : areas) text += a + "\n";
    tree_.WriteFile("proc/swaps", text);
  }
  Profile& profile() { return profile_; }

  // Must stay before profile_, whose initial value asks this tree for a path.
  PathTestTree tree_;
  RecordingDesktop desktop_;
  Profile profile_{tree_.Host("VYX.INI")};
};

TEST_F(SwapSpaceTest, EnvironmentShowsTheLargestActiveArea) {
  const std::string env(kEnvironmentConfigSys);
  SwapSpace space(profile(), env, tree_.Host("proc"));
  ASSERT_TRUE(space.Locate());
  EXPECT_EQ(space.name(), "");
  EXPECT_EQ(space.SizeKb(), 0u) << "no /proc/swaps: no swap";
  Swaps({"/dev/sda3 partition 1998844 0 -2", "/swapfile file 524284 0 -3"});
  // The larger of the two areas counts and they are not added up: 1998844 and not 2523128.
  EXPECT_EQ(space.SizeKb(), 1998844u);
  Swaps({});
  EXPECT_EQ(space.SizeKb(), 0u);
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(SwapSpaceTest, SwappathOrStoredNameGivesTheFile) {
  tree_.WriteFile("c/CONFIG.SYS", "SWAPPATH=C:\\OS2\\SYSTEM 2048 4096\r\n");
  // 3 * 1024 bytes, which is the 3 KB expected while no swap area is listed.
  tree_.WriteFile("c/os2/system/SWAPPER.DAT", std::string(3 * 1024, 's'));
  SwapSpace space(profile(), "C:\\CONFIG.SYS", tree_.Host("proc"));
  ASSERT_TRUE(space.Locate());
  EXPECT_EQ(space.name(), "C:\\OS2\\SYSTEM\\SWAPPER.DAT");
  EXPECT_EQ(space.SizeKb(), 3u) << "the file's own size";
  // The area is listed by its host path and must be matched to the DOS name. The partition is far
  // larger but has another name, so 8192 wins.
  Swaps({tree_.Host("c/os2/system/SWAPPER.DAT") + " file 8192 100 -2", "/dev/big partition 99999999 0 -3"});
  EXPECT_EQ(space.SizeKb(), 8192u) << "the active area of that name";
  // Locate() also stores the name it found in the profile.
  EXPECT_EQ(ReadString(profile(), profile_keys::kSwapperDatDir), "C:\\OS2\\SYSTEM\\SWAPPER.DAT");

  // The stored file is gone: CONFIG.SYS is asked anew.
  tree_.MakeDir("c/new");
  tree_.WriteFile("c/new/SWAPPER.DAT", std::string(2048, 'n'));
  tree_.WriteFile("c/CONFIG.SYS", "SWAPPATH=C:\\NEW\r\n");
  std::filesystem::remove(tree_.Host("c/os2/system/SWAPPER.DAT"));
  Swaps({});
  // No new Locate() call is needed: SizeKb() notices the missing file, and name() has changed
  // afterwards.
  EXPECT_EQ(space.SizeKb(), 2u);
  EXPECT_EQ(space.name(), "C:\\NEW\\SWAPPER.DAT");
  EXPECT_TRUE(desktop_.errors().empty());

  std::filesystem::remove(tree_.Host("c/new/SWAPPER.DAT"));
  // No value means that the file could not be found, as opposed to 0 for a system without swap.
  EXPECT_EQ(space.SizeKb(), std::nullopt);
  EXPECT_EQ(desktop_.errors(),
            Lines{"DosFindFirst error retrieving file C:\\NEW\\SWAPPER.DAT. Enter it in the configuration menu!"});
}

TEST_F(SwapSpaceTest, WithoutSwappathTheWindowStaysEmpty) {
  tree_.WriteFile("c/CONFIG.SYS", "SET PATH=C:\\OS2\r\n");
  SwapSpace space(profile(), "C:\\CONFIG.SYS", tree_.Host("proc"));
  // The failed search gives two messages, first the missing statement and then the missing path.
  EXPECT_FALSE(space.Locate());
  EXPECT_EQ(desktop_.errors(),
            (Lines{"Can't find the SWAPPATH statement in your CONFIG.SYS. Pleace specify and try again.",
                   "Error retrieving SWAPPER.DAT path."}));
}

}  // namespace
}  // namespace vyx
