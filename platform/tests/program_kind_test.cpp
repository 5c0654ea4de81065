// The kinds of program files: ELF programs by the libraries they need,
// scripts, Windows programs, and files that are no program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/program_kind.h"
#include "platform/spawn.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

// The file mode is part of each case: the same kind of script counts as a program only with its
// execute bit, while the MZ file is recognised without one. The execute bit alone is not enough,
// as "notes" and "empty" show.
TEST(QueryAppType, KindsOfFiles) {
  testing::TempTree tree;
  tree.Write("script", "#!/bin/sh\necho hi\n", 0755);
  tree.Write("script-no-x", "#!/bin/sh\n", 0644);
  tree.Write("setup.exe", "MZ\x90\x00rest", 0644);
  tree.Write("notes", "just text", 0755);
  tree.Write("empty", "", 0755);
  tree.MakeDir("dir");
  const struct {
    std::string path;
    uint32_t kind;
  } cases[] = {
      {tree.Path("script"), kAppWindowCompat},
      {tree.Path("script-no-x"), 0},
      {tree.Path("setup.exe"), kAppWindows},
      {tree.Path("notes"), 0},
      {tree.Path("empty"), 0},
      {tree.Path("dir"), 0},
      {tree.Path("missing"), 0},
      {FindOnPath("ls").value_or("/bin/ls"), kAppWindowCompat},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryAppType(c.path), c.kind) << c.path;
}

TEST(NeededLibraries, ReadsTheDynamicSection) {
  const std::vector<std::string> needed = NeededLibraries(FindOnPath("ls").value_or("/bin/ls"));
  EXPECT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end());
  testing::TempTree tree;
  // The literal is split because E is a hexadecimal digit: written as one, the escape would
  // swallow it and the ELF mark would be lost.
  tree.Write("fake", "\x7f" "ELF garbage that is too short", 0755);
  EXPECT_TRUE(NeededLibraries(tree.Path("fake")).empty());
  EXPECT_EQ(QueryAppType(tree.Path("fake")), kAppWindowCompat);  // an ELF file without window libraries
}

#ifdef VYX_WINDOW_PROBE
// Built only when the build defines VYX_WINDOW_PROBE as the path of a program linked against X11.
TEST(QueryAppType, ProgramLinkedAgainstX11IsAWindowProgram) {
  EXPECT_EQ(QueryAppType(VYX_WINDOW_PROBE), kAppWindowApi);
}
#endif

TEST(IsWindowSystemLibrary, Names) {
  for (const char* name : {"libX11.so.6", "libxcb.so.1", "libwayland-client.so.0", "libQt6Gui.so.6",
                           "libgtk-3.so.0", "libSDL2-2.0.so.0"}) {
    EXPECT_TRUE(IsWindowSystemLibrary(name)) << name;
  }
  // Near misses: Qt's core library opens no windows, and "libX" is only the beginning of a listed
  // name.
  for (const char* name : {"libc.so.6", "libQt6Core.so.6", "libm.so.6", "libX"}) {
    EXPECT_FALSE(IsWindowSystemLibrary(name)) << name;
  }
}

TEST(KindFlags, DosAndWindowsKinds) {
  // Each predicate is also given a kind of the other family, so one that accepted everything would
  // fail.
  EXPECT_TRUE(IsDosKind(kAppDos));
  EXPECT_TRUE(IsDosKind(kAppDosChoice));
  EXPECT_FALSE(IsWindowsKind(kAppDosChoice));
  EXPECT_TRUE(IsWindowsKind(kAppWindows));
  EXPECT_TRUE(IsWindowsKind(0x200));
  EXPECT_FALSE(IsDosKind(kAppWindowApi));
}

}  // namespace
}  // namespace vyx
