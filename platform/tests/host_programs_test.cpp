// The host stand-ins: the user's editor and its "go to line" arguments, the
// desktop's default text editor, the command processor and the drive map
// handed to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_open.h"
#include "platform/drives.h"
#include "platform/host_programs.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using Args = std::vector<std::string>;

TEST(EditorFileArguments, EachEditorItsOwnGoToLine) {
  const struct {
    const char* program;
    long line;
    Args expected;
  } cases[] = {
      {"/usr/bin/vim", 12, {"+12", "/f"}},     {"vi", 3, {"+3", "/f"}},
      {"nvim", 3, {"+3", "/f"}},               {"/usr/bin/nano", 7, {"+7", "/f"}},
      {"emacs", 9, {"+9", "/f"}},              {"gedit", 4, {"+4", "/f"}},
      {"kate", 4, {"+4", "/f"}},               {"/usr/bin/vim.basic", 5, {"+5", "/f"}},
      {"code", 8, {"-g", "/f:8"}},             {"mousepad", 8, {"/f"}},
      {"vim", 0, {"/f"}},                      {"code", 0, {"/f"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EditorFileArguments(c.program, "/f", c.line), c.expected) << c.program;
  // A name that would read as an option or an editor command is made a path.
  EXPECT_EQ(EditorFileArguments("vim", "+evil", 2), (Args{"+2", "./+evil"}));
  EXPECT_EQ(EditorFileArguments("vim", "-rf", 0), (Args{"./-rf"}));
}

TEST(UserEditor, VisualThenEditorThenTheDesktopDefault) {
  testing::TempTree tree;
  for (const char* dir : {"bin", "config", "data/applications"}) tree.MakeDir(dir);
  // PATH is narrowed to this directory below, so editors installed on the host cannot change the
  // result.
  tree.Write("bin/vim", "#!/bin/sh\n", 0755);
  tree.Write("bin/emacs", "#!/bin/sh\n", 0755);
  tree.Write("bin/gedit", "#!/bin/sh\n", 0755);
  // "other.desktop" comes first in the file, but under Added Associations, so it must lose to
  // Default Applications. Of the two names there, the first is taken.
  tree.Write("config/mimeapps.list", "[Added Associations]\ntext/plain=other.desktop;\n"
                                     "[Default Applications]\ntext/plain=org.gedit.desktop;vim.desktop;\n");
  // Only the Exec line of the Desktop Entry group counts, not the "bad" one of the action that
  // follows. The %U placeholder must be dropped from the resulting command.
  tree.Write("data/applications/org.gedit.desktop",
             "[Desktop Entry]\nName=Text\nExec=gedit --new-window %U\nTerminal=false\n[Desktop Action x]\nExec=bad\n");
  testing::ScopedEnv path("PATH", tree.Path("bin"));
  testing::ScopedEnv config("XDG_CONFIG_HOME", tree.Path("config"));
  // "none" is never created, so the system-wide settings of the host stay out of the search.
  testing::ScopedEnv config_dirs("XDG_CONFIG_DIRS", tree.Path("none"));
  testing::ScopedEnv data("XDG_DATA_HOME", tree.Path("data"));
  testing::ScopedEnv data_dirs("XDG_DATA_DIRS", tree.Path("none"));
  {
    // Both variables name an installed editor, so this shows that VISUAL wins. Its value is split
    // into words, the program and its options.
    testing::ScopedEnv visual("VISUAL", "vim -p");
    testing::ScopedEnv editor("EDITOR", "emacs");
    const auto e = UserEditor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->command, (Args{"vim", "-p"}));
    EXPECT_TRUE(e->in_terminal);
  }
  {
    // A program that cannot be found is passed over, and EDITOR gets its turn.
    testing::ScopedEnv visual("VISUAL", "not-installed");
    testing::ScopedEnv editor("EDITOR", "emacs -nw");
    const auto e = UserEditor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->command, (Args{"emacs", "-nw"}));
  }
  // With neither variable set, the desktop's default has to answer.
  testing::ScopedEnv visual("VISUAL", std::nullopt);
  testing::ScopedEnv editor("EDITOR", std::nullopt);
  const auto e = UserEditor();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->command, (Args{"gedit", "--new-window"}));
  // Follows Terminal=false in the desktop entry, where vim above was marked as needing a terminal.
  EXPECT_FALSE(e->in_terminal);
}

TEST(DesktopTextEditor, AnExecLineThatNeedsAShellIsNotUsed) {
  testing::TempTree tree;
  for (const char* dir : {"bin", "config", "data/applications"}) tree.MakeDir(dir);
  // The program exists and can be run, so the refusal below has to come from the Exec line and not
  // from a failed search.
  tree.Write("bin/ed", "#!/bin/sh\n", 0755);
  tree.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=evil.desktop\n");
  tree.Write("data/applications/evil.desktop", "[Desktop Entry]\nExec=ed \"$(touch x)\" %f\n");
  testing::ScopedEnv path("PATH", tree.Path("bin"));
  testing::ScopedEnv config("XDG_CONFIG_HOME", tree.Path("config"));
  testing::ScopedEnv config_dirs("XDG_CONFIG_DIRS", tree.Path("none"));
  testing::ScopedEnv data("XDG_DATA_HOME", tree.Path("data"));
  testing::ScopedEnv data_dirs("XDG_DATA_DIRS", tree.Path("none"));
  EXPECT_FALSE(DesktopTextEditor());
}

TEST(CommandProcessorProgram, ConfiguredOrBesideTheProgram) {
  {
    // The configured path is returned as it stands; this test creates no such file.
    testing::ScopedEnv cmd("VYX_CMD", "/opt/x/vyxcmd");
    EXPECT_EQ(CommandProcessorProgram(), "/opt/x/vyxcmd");
  }
  testing::ScopedEnv cmd("VYX_CMD", std::nullopt);
  // Only the ending is checked, because the directory depends on where the test program itself
  // lies.
  EXPECT_TRUE(CommandProcessorProgram().ends_with("vyxcmd"));
  EXPECT_TRUE(IsCommandProcessorName("cmd.exe"));
  EXPECT_TRUE(IsCommandProcessorName("COMMAND.COM"));
  EXPECT_FALSE(IsCommandProcessorName("EPM.EXE"));
}

TEST(DriveMapText, WritesTheMapInForce) {
  testing::TempTree tree;
  tree.MakeDir("c");
  tree.MakeDir("d");
  const std::string map = "C=" + tree.Path("c") + ";D=" + tree.Path("d");
  testing::ScopedDriveMap drives(map);
  // The text comes back exactly as it went in, with a semicolon between drives and none at the
  // end, so it can be parsed into the same map again.
  EXPECT_EQ(DriveMapText(), map);
}

TEST(OpenWithDesktop, TheOpenersAnswerDecides) {
  testing::TempTree tree;
  for (const char* dir : {"ok", "fail", "gio"}) tree.MakeDir(dir);
  // The stub opener writes each argument on a line of its own and overwrites the file on each run.
  // A path split at a space would therefore show up as two lines.
  const std::string record = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + tree.Path("opened") + "'\n";
  tree.Write("ok/xdg-open", record, 0755);
  tree.Write("fail/xdg-open", "#!/bin/sh\nexit 3\n", 0755);
  tree.Write("gio/gio", record, 0755);
  {
    // The stub's directory comes first, so it is found before any opener installed on the host.
    testing::ScopedEnv path("PATH", tree.Path("ok") + ":/usr/bin:/bin");
    EXPECT_TRUE(OpenWithDesktop("/x/a b;c.doc"));
    // The space and the semicolon arrive within one argument, so the name was not taken apart by a
    // shell.
    EXPECT_EQ(tree.Read("opened"), "/x/a b;c.doc\n");
    EXPECT_TRUE(OpenWithDesktop("-name"));
    // A leading dash would read as an option, so the name is turned into a path first.
    EXPECT_EQ(tree.Read("opened"), "./-name\n");
  }
  {
    testing::ScopedEnv path("PATH", tree.Path("fail") + ":/usr/bin:/bin");
    // The stub exits with 3. To return false, the call has to wait for the opener and look at its
    // exit status.
    EXPECT_FALSE(OpenWithDesktop("/x/a.doc"));
  }
  {
    testing::ScopedEnv path("PATH", tree.Path("gio"));
    EXPECT_TRUE(OpenWithDesktop("/x/b.doc"));
    // Without xdg-open on the PATH, gio is used instead, and it needs the word "open" before the
    // file.
    EXPECT_EQ(tree.Read("opened"), "open\n/x/b.doc\n");
  }
  // No opener can be found in a directory that does not exist, and that too must give false.
  testing::ScopedEnv path("PATH", tree.Path("none"));
  EXPECT_FALSE(OpenWithDesktop("/x/c.doc"));
}

}  // namespace
}  // namespace vyx
