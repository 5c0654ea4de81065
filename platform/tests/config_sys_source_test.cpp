// Where CONFIG.SYS statements come from: a named file, the boot drive's
// file, or the text made from the environment.
#include "platform/config_sys_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;

TEST(ConfigSysSource, NamedFileThenBootDriveFileThenEnvironment) {
  TempTree tree;
  tree.MakeDir("c");
  tree.MakeDir("elsewhere");
  ScopedDriveMap map("C=" + tree.Path("c"));
  // One combination of the three sources with the result expected from it. The boot file is really
  // created, while the named files need not exist.
  struct Case {
    const char* name;
    const char* boot_file;  // created in C:\ (nullptr: none)
    std::string profile;
    std::string env;        // VYX_CONFIG_SYS ("": unset)
    ConfigSysSource expected;
  };
  // The environment variable comes before the profile, the profile before the file on C:, and the
  // process environment is last. A name given by the variable or the profile is taken even when no
  // such file exists, and only then is the result marked as configured. A host path on a mapped
  // drive is changed to its DOS form.
  const Case cases[] = {
      {"boot drive file", "CONFIG.SYS", "", "", {"C:\\CONFIG.SYS", false}},
      {"boot drive file in small letters", "config.sys", "", "", {"C:\\CONFIG.SYS", false}},
      {"nothing: the environment", nullptr, "", "", {std::string(kEnvironmentConfigSys), false}},
      {"profile names a missing file", nullptr, "C:\\ETC\\MY.SYS", "", {"C:\\ETC\\MY.SYS", true}},
      {"environment variable wins", "CONFIG.SYS", "C:\\ETC\\MY.SYS", "C:\\OTHER.SYS", {"C:\\OTHER.SYS", true}},
      {"host path in DOS form", nullptr, tree.Path("c/etc/vyx.sys"), "", {"C:\\etc\\vyx.sys", true}},
      {"host path off every drive stays", nullptr, "", tree.Path("elsewhere/x.sys"),
       {tree.Path("elsewhere/x.sys"), true}},
  };
  for (const Case& c : cases) {
    // Both spellings are removed because they are two separate files on a case-sensitive file
    // system, and one left by an earlier case would be found again.
    std::filesystem::remove(tree.Path("c/CONFIG.SYS"));
    std::filesystem::remove(tree.Path("c/config.sys"));
    if (c.boot_file) tree.Write(std::string("c/") + c.boot_file, "REM\r\n");
    if (c.env.empty()) {
      unsetenv("VYX_CONFIG_SYS");
    } else {
      setenv("VYX_CONFIG_SYS", c.env.c_str(), 1);
    }
    const ConfigSysSource found = LocateConfigSys(c.profile);
    EXPECT_EQ(found.name, c.expected.name) << c.name;
    EXPECT_EQ(found.configured, c.expected.configured) << c.name;
    EXPECT_EQ(found.from_environment(), c.expected.from_environment()) << c.name;
  }
  unsetenv("VYX_CONFIG_SYS");
}

TEST(ConfigSysSource, EnvironmentTextHasASetLinePerVariableAndLibpath) {
  TempTree tree;
  ScopedDriveMap map("C=" + tree.root());
  const std::string bin = tree.Path("bin"), lib = tree.Path("lib");
  const std::string path = "PATH=" + bin + ":" + lib;
  const std::string library = "LD_LIBRARY_PATH=" + lib;
  // Holds an empty element, the current directory, a relative name and a trailing colon. Each must
  // keep its place when colons become semicolons, giving C:\bin;;.;rel; as the result.
  const std::string gaps = "GAPS=" + bin + "::.:rel:";
  // Deliberately unsorted, as the output must be ordered by name. For a repeated name the first
  // value counts. Entries without an equals sign or without a name are left out, and so is EVIL,
  // whose line break would otherwise start a SET PATH statement of its own.
  const std::vector<const char*> environment = {
      path.c_str(), "HOME=/not/on/a/drive", "TWO=first", library.c_str(),  "EVIL=a\r\nSET PATH=C:\\X",
      "TWO=second", "NOEQUALS",            "=nameless", "EMPTY=",          gaps.c_str(),
  };
  EXPECT_EQ(EnvironmentConfigSysText(environment),
            "SET EMPTY=\r\n"
            "SET GAPS=C:\\bin;;.;rel;\r\n"
            "SET HOME=/not/on/a/drive\r\n"
            "SET LD_LIBRARY_PATH=C:\\lib\r\n"
            "SET PATH=C:\\bin;C:\\lib\r\n"
            "SET TWO=first\r\n"
            "LIBPATH=C:\\lib\r\n");
  // Without LD_LIBRARY_PATH there is no LIBPATH line, and a relative element stays as it is.
  const std::vector<const char*> without_library = {"PATH=x"};
  EXPECT_EQ(EnvironmentConfigSysText(without_library), "SET PATH=x\r\n");
}

TEST(ConfigSysSource, ProcessEnvironmentIsRead) {
  setenv("VYXT_SOURCE_CHECK", "value one", 1);
  // The text is made anew on each call, so a variable set or removed between two calls shows in
  // the second.
  const std::string text = EnvironmentConfigSysText();
  EXPECT_NE(text.find("SET VYXT_SOURCE_CHECK=value one\r\n"), std::string::npos);
  unsetenv("VYXT_SOURCE_CHECK");
  EXPECT_EQ(EnvironmentConfigSysText().find("VYXT_SOURCE_CHECK"), std::string::npos);
}

}  // namespace
}  // namespace vyx
