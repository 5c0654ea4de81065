/*
 * Checks how a program directory and a layout of relative paths decide where libraries and data
 * files are found. The fixture builds two small trees in a temporary directory, one installed and
 * one as a build leaves it, and the tests pass their program directories to the lookups as
 * strings. Results are compared as text, so a path that runs through "bin/.." is expected just so,
 * not shortened. The last test asks about the directory of the running program instead.
 */
#include "platform/install_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program_dir.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

namespace fs = std::filesystem;

// Creates the parents first, because an ofstream makes no directories. The stream is a temporary
// and closes the file before Touch returns.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

// An installation <prefix>/bin, <prefix>/lib/x/vyx, <prefix>/share/vyx
// beside a build tree whose programs, libraries and data share bin/.
class InstallLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::path(tree_.root()) / "usr";
    build_ = fs::path(tree_.root()) / "build" / "bin";
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(build_);
    Touch(prefix_ / "lib/x/vyx/libVYXRES.so");
    Touch(prefix_ / "share/vyx/VYX.HLP");
    Touch(build_ / "libVYXRES.so");
    Touch(build_ / "VYX.HLP");
  }
  std::string Installed() const { return (prefix_ / "bin").string(); }
  std::string Build() const { return build_.string(); }

  // Both paths are relative to the program directory: from usr/bin, "../share/vyx" leads to
  // usr/share/vyx.
  const InstallLayout layout_{"../lib/x/vyx", "../share/vyx"};
  testing::TempTree tree_;
  fs::path prefix_, build_;
};

TEST_F(InstallLayoutTest, TellsAnInstallationFromTheBuildTree) {
  EXPECT_TRUE(IsInstalledProgramDirectory(Installed(), layout_));
  EXPECT_FALSE(IsInstalledProgramDirectory(Build(), layout_));
  EXPECT_FALSE(IsInstalledProgramDirectory("", layout_));
  // A layout whose libraries sit beside the programs is the build tree's.
  EXPECT_FALSE(IsInstalledProgramDirectory(Installed(), InstallLayout{".", "."}));
}

TEST_F(InstallLayoutTest, FindsLibrariesBesideTheProgramThenInstalledThenByName) {
  // SetUp creates libVYXHOOK.so nowhere, which is what makes the third case fall through to the
  // bare name.
  const struct {
    const char* name;
    std::string program_directory;
    std::string file;
    std::string expected;
  } cases[] = {
      {"build tree: beside the program", Build(), "libVYXRES.so", Build() + "/libVYXRES.so"},
      {"installation: its library directory", Installed(), "libVYXRES.so",
       Installed() + "/../lib/x/vyx/libVYXRES.so"},
      {"neither: the name for the loader's search", Installed(), "libVYXHOOK.so", "libVYXHOOK.so"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramLibraryFile(c.file, c.program_directory, layout_), c.expected) << c.name;
  }
  // A copy beside the program comes first, also in an installation.
  Touch(prefix_ / "bin/libVYXRES.so");
  EXPECT_EQ(ProgramLibraryFile("libVYXRES.so", Installed(), layout_), Installed() + "/libVYXRES.so");
}

TEST_F(InstallLayoutTest, FindsDataBesideTheProgramThenInTheDataDirectory) {
  EXPECT_EQ(ProgramDataFile("VYX.HLP", Build(), layout_), Build() + "/VYX.HLP");
  EXPECT_EQ(ProgramDataFile("VYX.HLP", Installed(), layout_), Installed() + "/../share/vyx/VYX.HLP");
  // Unlike a library, a data file that is not found gives an empty string and not its name.
  EXPECT_EQ(ProgramDataFile("MISSING.HLP", Installed(), layout_), "");
  // A directory of that name is no data file.
  fs::create_directories(prefix_ / "share/vyx/DIR.HLP");
  EXPECT_EQ(ProgramDataFile("DIR.HLP", Installed(), layout_), "");
}

TEST(InstallLayout, ThisTestRunsFromTheBuildTree) {
  // Holds only while the test program is run from where it was built; run from an installed bin
  // directory it may fail.
  EXPECT_FALSE(IsInstalledProgramDirectory(ProgramDirectory()));
}

}  // namespace
}  // namespace vyx
