// Command texts split into argument vectors and run without a shell.
#include "platform/run_program.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;
using Words = std::vector<std::string>;

TEST(RunProgram, SplitsWordsAndQuotes) {
  struct Case {
    const char* text;
    Words words;
  };
  // Pieces that touch form one word, so a'b c'd is "ab cd". A pair of quotes with nothing inside
  // is an empty word, while an empty text has no words. A semicolon is an ordinary character.
  const Case cases[] = {
      {"systemctl reboot", {"systemctl", "reboot"}},
      {"  a \t b  ", {"a", "b"}},
      {"touch '/tmp/with blank'", {"touch", "/tmp/with blank"}},
      {"echo \"say \\\"hi\\\" \\\\ \"", {"echo", "say \"hi\" \\ "}},
      {"a'b c'd \"\"", {"ab cd", ""}},
      {"rm -f x;reboot", {"rm", "-f", "x;reboot"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto words = SplitCommandLine(c.text);
    ASSERT_TRUE(words.has_value()) << c.text;
    EXPECT_EQ(*words, c.words) << c.text;
  }
  // An unclosed quote rejects the whole text; no partial list is returned.
  EXPECT_FALSE(SplitCommandLine("touch 'open").has_value());
  EXPECT_FALSE(SplitCommandLine("touch \"open").has_value());
}

TEST(RunProgram, RunsTheProgramItselfAndReportsHowItEnded) {
  TempTree tree;
  const auto ran = RunProgramAndWait({"touch", tree.Path("a;touch b"), tree.Path("$(id)")});
  ASSERT_TRUE(ran.has_value());
  EXPECT_EQ(ran->exit_status, 0);
  // The order matters in this comparison: "$" sorts before "a".
  EXPECT_EQ(tree.List(), (Words{"$(id)", "a;touch b"})) << "no shell interprets the names";

  // A program that ran and failed is still a result; the error is kept for one that could not be
  // started, and carries the errno value.
  const auto failed = RunProgramAndWait({"false"});
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->exit_status, 1);

  const auto missing = RunProgramAndWait({"vyx-no-such-program-here"});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_FALSE(RunProgramAndWait({}).has_value());
}

}  // namespace
}  // namespace vyx
