// How the command processor stand-in splits a line into commands and words,
// and how operand marks carry exact host paths through that splitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

// One input line and the parts expected from it. The join of a part tells how it depends on the
// command before it.
struct SplitCase {
  const char* line;
  std::vector<std::pair<std::string, CommandJoin>> parts;
};

TEST(SplitCommands, JoinsOutsideQuotesOnly) {
  using J = CommandJoin;
  // The first part is always unconditional, and empty parts between or after separators are
  // dropped. A doubled quote inside quotes does not end them, so the & in the fourth case is plain
  // text. A single | does not separate commands here and stays in the text.
  const SplitCase cases[] = {
      {"echo a & echo b", {{"echo a", J::Always}, {"echo b", J::Always}}},
      {"a && b || c", {{"a", J::Always}, {"b", J::IfOk}, {"c", J::IfFailed}}},
      {"copy \"x & y\" z", {{"copy \"x & y\" z", J::Always}}},
      {"copy \"a\"\"&\"\" b\" & dir", {{"copy \"a\"\"&\"\" b\"", J::Always}, {"dir", J::Always}}},
      {" & & a &", {{"a", J::Always}}},
      {"a | b", {{"a | b", J::Always}}},
      {"", {}},
  };
  for (const SplitCase& c : cases) {
    const std::vector<CommandPart> parts = SplitCommands(c.line);
    // Stops the test on a wrong count, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(parts.size(), c.parts.size()) << c.line;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].text, c.parts[i].first) << c.line;
      EXPECT_EQ(parts[i].join, c.parts[i].second) << c.line;
    }
  }
}

TEST(SplitWords, QuotesGroupAndDoubledQuotesAreLiteral) {
  // Blanks and tabs separate words, but single quotes do not group. An empty pair of quotes still
  // gives a word, quoted text joins the characters touching it, and an unclosed quote runs to the
  // end of the line.
  const struct {
    const char* command;
    std::vector<std::string> words;
  } cases[] = {
      {"copy a b", {"copy", "a", "b"}},
      {"copy  \"C:\\a b.txt\"\t'x y'", {"copy", "C:\\a b.txt", "'x", "y'"}},
      {"x \"\" y", {"x", "", "y"}},
      {"\"b`id`;rm x&\"\"c\"\".txt\"", {"b`id`;rm x&\"c\".txt"}},
      {"pre\"mid dle\"post", {"premid dlepost"}},
      {"\"unclosed rest", {"unclosed rest"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    for (const CommandWord& w : SplitWords(c.command)) words.push_back(w.text);
    EXPECT_EQ(words, c.words) << c.command;
  }
}

TEST(QuoteForCommandLine, RoundTripsAnyNameAsOneWord) {
  for (const std::string name : {"plain", "a b", "a\"b", "\"\"", "x&y|z", "'$(touch P)'", ""}) {
    // The words on both sides make an error visible in the count: a name that split would give
    // more than three words, and an empty name that vanished would give two.
    const std::vector<CommandWord> words = SplitWords("cmd " + QuoteForCommandLine(name) + " next");
    ASSERT_EQ(words.size(), 3u) << name;
    EXPECT_EQ(words[1].text, name);
  }
}

TEST(OperandMarks, StandForTheirValuesAndNeverSplit) {
  // The first path holds a blank, an & and a quote. Each of them would break the line if the path
  // were put in before splitting, so the values are filled in only after the words are known.
  const std::vector<std::string> hosts = {"/t/a b&c\"d", "/t/e"};
  const std::string line = "copy \"" + OperandMark(0) + "\" " + OperandMark(1) + " & echo done";
  const std::vector<CommandPart> parts = SplitCommands(line);
  ASSERT_EQ(parts.size(), 2u);
  const std::vector<std::string> args = HostArguments(parts[0].text, hosts);
  EXPECT_EQ(args, (std::vector<std::string>{"copy", "/t/a b&c\"d", "/t/e"}));
  EXPECT_TRUE(HasOperandMark(line));
  EXPECT_FALSE(HasOperandMark("plain"));
  // A mark without a value, a broken mark and a lone mark byte vanish.
  EXPECT_EQ(FillOperandMarks("a" + OperandMark(7) + "b\x01x\x01" "c\x01", hosts), "abc");
}

TEST(HostWord, DosPathsOfMappedDrivesBecomeHostPaths) {
  testing::TempTree tree;
  tree.MakeDir("c/Dir");
  testing::ScopedDriveMap drives("C=" + tree.Path("c"));
  // The last name need not exist for the path to be converted.
  EXPECT_EQ(HostWord("C:\\Dir\\new.txt", {}), tree.Path("c") + "/Dir/new.txt");
  EXPECT_EQ(HostWord("c:\\dir", {}), tree.Path("c") + "/Dir");  // case-insensitive lookup
  EXPECT_EQ(HostWord("Q:\\x", {}), "Q:\\x");                      // drive not mapped
  EXPECT_EQ(HostWord("/tmp/x", {}), "/tmp/x");
  EXPECT_EQ(HostWord("-rf", {}), "-rf");
}

}  // namespace
}  // namespace vyx
