/*
 * Checks how the path of VYX.INI is chosen from a ProfileEnvironment and how that environment is
 * read from the process. The first test fills environments by hand; the second sets real variables
 * through ScopedEnv, takes a snapshot and passes it to ProfilePath. Choosing a path must not
 * create folders, so the first test also looks at the disk.
 */
#include "settings/profile_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using testing_support::ProfileTestDir;

TEST(ProfileLocation, ChoosesOverrideThenProgramDirectoryThenConfigHome) {
  ProfileTestDir dir;
  const std::string program = dir.File("bin");
  const std::string read_only_program = dir.File("missing-bin");  // cannot be written: does not exist
  const std::string xdg = dir.File("xdg");
  const std::string home = dir.File("home");
  std::filesystem::create_directory(program);

  // Each environment lists VYX_INI, XDG_CONFIG_HOME, home and program directory. A fifth value of
  // true marks an installed copy, whose program directory is passed over even when it is writable.
  const struct {
    const char* name;
    ProfileEnvironment environment;
    std::string expected;
    std::string named_directory;  // the folder named, which a lookup alone never makes
  } cases[] = {
      {"VYX_INI wins over a writable program directory",
       {dir.File("custom.ini"), xdg, home, program},
       dir.File("custom.ini"),
       ""},
      {"empty VYX_INI is ignored", {"", xdg, home, program}, program + "/VYX.INI", ""},
      {"writable program directory", {std::nullopt, xdg, home, program}, program + "/VYX.INI", ""},
      {"XDG_CONFIG_HOME when the program directory is not writable",
       {std::nullopt, xdg, home, read_only_program},
       xdg + "/vyx/VYX.INI",
       xdg + "/vyx"},
      {"relative XDG_CONFIG_HOME is ignored for HOME/.config",
       {std::nullopt, "relative/config", home, read_only_program},
       home + "/.config/vyx/VYX.INI",
       home + "/.config/vyx"},
      {"HOME/.config without XDG_CONFIG_HOME",
       {std::nullopt, std::nullopt, home, read_only_program},
       home + "/.config/vyx/VYX.INI",
       home + "/.config/vyx"},
      {"an installed copy's writable program directory holds no profile",
       {std::nullopt, xdg, home, program, true},
       xdg + "/vyx/VYX.INI",
       xdg + "/vyx"},
      {"VYX_INI wins for an installed copy too",
       {dir.File("custom.ini"), xdg, home, program, true},
       dir.File("custom.ini"),
       ""},
      {"no home at all falls back to the program directory",
       {std::nullopt, std::nullopt, std::nullopt, read_only_program},
       read_only_program + "/VYX.INI",
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfilePath(c.environment), c.expected) << c.name;
    if (!c.named_directory.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.named_directory)) << c.name;
    }
  }
  // The last case names VYX.INI in this missing folder, but the lookup must not make the folder.
  EXPECT_FALSE(std::filesystem::exists(read_only_program));
}

// Sets an environment variable for its lifetime, then puts the old value back.
class ScopedEnv {
 public:
  // Only the pointer is kept, so the name must outlive the object; the string literals used below
  // do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may change the storage that getenv points to.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ProfileLocation, CurrentEnvironmentReadsTheVariables) {
  // Declared outside the block so that the snapshot is checked after both variables have been put
  // back.
  ProfileEnvironment environment;
  {
    ScopedEnv vyx_ini("VYX_INI", "/tmp/some/VYX.INI");
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg-config");
    environment = CurrentProfileEnvironment();
  }
  EXPECT_EQ(environment.vyx_ini, "/tmp/some/VYX.INI");
  EXPECT_EQ(environment.xdg_config_home, "/tmp/xdg-config");
  EXPECT_FALSE(environment.program_directory.empty());
  EXPECT_EQ(ProfilePath(environment), "/tmp/some/VYX.INI");
}

}  // namespace
}  // namespace vyx
