/*
 * Tests error boxes and the wait pointer against a desktop that records its calls, and attribute
 * clearing against real files. The routines take no desktop argument, so a RecordingDesktop is
 * constructed before they are called. For the file tests the fixture maps a temporary directory as
 * drive Q: through VYX_DRIVES; ConfigureDrives runs after each change of that variable, in SetUp
 * and again in TearDown, so that the mapping ends with the test.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/attributes.h"
#include "platform/drives.h"
#include "platform/recording_desktop.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

TEST(ErrorBox, ReachesTheDesktopPortWithTheWholeText) {
  RecordingDesktop desktop;
  // Long enough that a message cut to a buffer of a few hundred bytes would fail the comparison.
  const std::string long_name(3000, 'N');
  ErrorBox("Not enough memory in function GetLipPath. Returncode is 8");
  ErrorBoxFormat("DosSetPriority error. Returncode is %i.", 307);
  ErrorBoxFormat("Cannot open %s. Returncode is %lu", long_name.c_str(), 5UL);
  ErrorBoxFormat("%s", "");
  const std::vector<std::string> want = {
      "Not enough memory in function GetLipPath. Returncode is 8",
      "DosSetPriority error. Returncode is 307.",
      "Cannot open " + long_name + ". Returncode is 5",
      "",
  };
  EXPECT_EQ(desktop.errors(), want);
}

TEST(ShowWaitPointer, TurnsTheWaitPointerOnAndRestorePointerOff) {
  RecordingDesktop desktop;
  ShowWaitPointer();
  RestorePointer();
  EXPECT_EQ(desktop.wait_pointer_calls(), (std::vector<bool>{true, false}));
}

// A temporary tree mapped as drive Q: for the test's lifetime.
class ClearFileAttributesOnDriveQ : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx_national_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so root_ can take the name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ASSERT_EQ(setenv("VYX_DRIVES", ("Q=" + root_.string()).c_str(), 1), 0);
    ConfigureDrives();
  }
  void TearDown() override {
    unsetenv("VYX_DRIVES");
    ConfigureDrives();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Creates root/relative as a small file and returns its host path.
  std::string MakeFile(const std::string& relative) {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
    return p.string();
  }
  std::filesystem::path root_;
};

// The check after setting compares the masked attributes with set_before, so a case may use no bit
// outside this mask.
constexpr uint32_t kClearedBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

TEST_F(ClearFileAttributesOnDriveQ, MakesANormalFile) {
  struct Case {
    const char* host_name;  // as created below the drive root
    const char* dos_path;   // as the caller names it
    uint32_t set_before;
  };
  const Case cases[] = {
      {"RO.TXT", R"(Q:\RO.TXT)", FILE_READONLY},
      {"ALL.TXT", R"(Q:\ALL.TXT)", FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED},
      {"Sub/Mixed.Txt", R"(Q:\SUB\MIXED.TXT)", FILE_READONLY | FILE_ARCHIVED},
      {"Sub/plain.txt", R"(Q:\Sub\plain.txt)", FILE_NORMAL},
  };
  for (const Case& c : cases) {
    // Sub/Mixed.Txt is cleared as \SUB\MIXED.TXT, which works only if the lookup below the drive
    // root ignores case.
    const std::string host = MakeFile(c.host_name);
    const APIRET set_rc = SetAttributes(host, c.set_before);
    if (set_rc == ERROR_NOT_SUPPORTED) GTEST_SKIP() << "the temporary directory keeps no user attributes";
    ASSERT_EQ(set_rc, NO_ERROR) << c.host_name;
    // Shows that the bits were really set; otherwise the check after clearing could pass with
    // nothing to clear.
    ASSERT_EQ(GetAttributes(host).value_or(0) & kClearedBits, c.set_before) << c.host_name;

    EXPECT_EQ(ClearFileAttributes(c.dos_path), NO_ERROR) << c.dos_path;
    auto after = GetAttributes(host);
    ASSERT_TRUE(after.has_value()) << c.host_name;
    EXPECT_EQ(*after & kClearedBits, 0u) << c.host_name;
    struct stat st {};
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u) << c.host_name << " is writable again";
  }
}

TEST_F(ClearFileAttributesOnDriveQ, ReportsMissingFilesAndDrives) {
  struct Case {
    const char* dos_path;
    APIRET want;
  };
  // VYX_DRIVES names Q: alone, so J: must fail as a drive, not as a missing file.
  const Case cases[] = {
      {R"(Q:\NONE.TXT)", ERROR_FILE_NOT_FOUND},
      {R"(J:\A.TXT)", ERROR_INVALID_DRIVE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClearFileAttributes(c.dos_path), c.want) << c.dos_path;
  }
}

}  // namespace
}  // namespace vyx
