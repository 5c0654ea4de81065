// Which terminal a session opens in, and the argument vector each kind of
// terminal is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"
#include "platform/terminal.h"

namespace vyx {
namespace {

using Args = std::vector<std::string>;

// The last command element holds blanks and an ampersand and must stay one argument, with no
// quoting added. The "--" inside the command belongs to the program being started, so the DashDash
// style ends up with two of them: its own and that one.
TEST(TerminalCommand, EachStyleGetsTheProgramAsSeparateArguments) {
  const Args command = {"/bin/vyxcmd", "--", "/K a & b"};
  const struct {
    Terminal::Style style;
    Args expected;
  } cases[] = {
      {Terminal::Style::DashE, {"t", "-T", "My title", "-e", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::DashX, {"t", "-T", "My title", "-x", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::MateX, {"t", "-t", "My title", "-x", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::DashDash, {"t", "--title=My title", "--", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::Direct, {"t", "-T", "My title", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::StE, {"t", "-t", "My title", "-e", "/bin/vyxcmd", "--", "/K a & b"}},
      {Terminal::Style::UntitledE, {"t", "-e", "/bin/vyxcmd", "--", "/K a & b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalCommand(Terminal{"t", c.style}, "My title", command), c.expected);
  }
}

// PATH is narrowed to the tree's bin directory, so terminals installed on the host cannot change
// the outcome.
TEST(FindTerminal, ConfiguredFirstThenTheKnownOnes) {
  testing::TempTree tree;
  tree.MakeDir("bin");
  tree.Write("bin/recorder", "#!/bin/sh\n", 0755);
  tree.Write("bin/gnome-terminal", "#!/bin/sh\n", 0755);
  tree.Write("bin/xfce4-terminal", "#!/bin/sh\n", 0755);
  testing::ScopedEnv path("PATH", tree.Path("bin"));
  {
    // Both variables name a usable program here, and VYX_TERMINAL wins. The name "recorder" is not
    // a known terminal, and DashE is expected for it.
    testing::ScopedEnv vyx("VYX_TERMINAL", tree.Path("bin/recorder"));
    testing::ScopedEnv term("TERMINAL", "xfce4-terminal");
    const auto t = FindTerminal();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->program, tree.Path("bin/recorder"));
    EXPECT_EQ(t->style, Terminal::Style::DashE);
  }
  {
    testing::ScopedEnv vyx("VYX_TERMINAL", std::nullopt);
    // A bare name is looked up in PATH, and the style follows the program found.
    testing::ScopedEnv term("TERMINAL", "xfce4-terminal");
    const auto t = FindTerminal();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->program, tree.Path("bin/xfce4-terminal"));
    EXPECT_EQ(t->style, Terminal::Style::DashX);
  }
  {
    // A configured name that is not found is passed over instead of ending the search. Of the two
    // known terminals present, gnome-terminal is expected first.
    testing::ScopedEnv vyx("VYX_TERMINAL", "missing-terminal");
    testing::ScopedEnv term("TERMINAL", std::nullopt);
    const auto t = FindTerminal();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->program, tree.Path("bin/gnome-terminal"));
    EXPECT_EQ(t->style, Terminal::Style::DashDash);
  }
  testing::ScopedEnv vyx("VYX_TERMINAL", std::nullopt);
  testing::ScopedEnv term("TERMINAL", std::nullopt);
  // The directory "nothing" is never created, so this search has no program to find. This guard is
  // destroyed before the outer PATH guard, which keeps the restores in the right order.
  testing::ScopedEnv empty_path("PATH", tree.Path("nothing"));
  EXPECT_FALSE(FindTerminal());
  EXPECT_EQ(StartInTerminal("x", {"true"}).error(), ENOENT);
}

}  // namespace
}  // namespace vyx
