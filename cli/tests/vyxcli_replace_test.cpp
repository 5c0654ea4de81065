// vyxcli --replace run as a program over a fixture tree: which files are
// written with --yes, --ask and by default, what the output list says about
// them, and the usage errors of the option.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;
using testing::SplitLines;

using testing::CliRun;

// The lines of the file block that begins with `file_line`, up to the next
// file line or the end of the list.
Lines FileBlock(const std::string& out, const std::string& file_line) {
  const Lines lines = SplitLines(out);
  Lines block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != file_line) continue;
    for (std::size_t k = i + 1; k < lines.size() && !lines[k].starts_with("C:\\"); ++k) block.push_back(lines[k]);
    break;
  }
  return block;
}

std::string FileQuestion(const char* dos_name) {
  return std::string("VYX: ? Ok to replace\n in File ") + dos_name +
         "\n the found strings? Press cancel to abort search/replace.\n";
}

// The block of C:\a.txt ("cat cat") after 'cat' -> 'dog' for every
// occurrence, with one found line shown.
Lines CatBlock(bool written) {
  Lines block = {"  1: CAT", written ? "     dog" : "     dog !!! NOT REPLACED !!!",
                 "Line:    1  at Offset (DEC/HEX):          /       ", "=>  3  6 cat cat"};
  if (written) block.push_back("<=  3  6 dog cat");
  block.push_back("Line:    1  at Offset (DEC/HEX):        4 /      4");
  block.push_back("=>  7 10 dog cat");
  if (written) block.push_back("<=  7 10 dog dog");
  block.push_back("2 Occurences found");
  return block;
}

class VyxcliReplaceTest : public ::testing::Test {
 protected:
  VyxcliReplaceTest() {
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    tree_.MakeDir("c");
    drives_.emplace("C=" + tree_.Path("c"));
  }

  void WriteFixture() {
    std::remove(tree_.Path("c/ro.txt").c_str());
    tree_.Write("c/a.txt", "cat cat");
    tree_.Write("c/ro.txt", "cat", 0444);
    tree_.Write("c/none.txt", "dog");
  }

  // Runs vyxcli with the fixture's VYX.INI and `args`, `input` on stdin.
  CliRun Run(const Lines& args, const std::string& input = "") const {
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), args.begin(), args.end());
    return testing::RunVyxcli(all, tree_, input);
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
};

const Lines kReplaceArgs = {"--drive", "C", "--pattern", "*.txt", "--text", "cat", "--all",
                            "--replace", "dog", "--context", "0", "--warn-access"};

TEST_F(VyxcliReplaceTest, YesWritesEveryWritableFileWithoutAsking) {
  WriteFixture();
  Lines args = kReplaceArgs;
  args.push_back("--yes");
  const CliRun run = Run(args);
  EXPECT_EQ(run.status, 2) << "a file that could not be written is a failure";
  EXPECT_EQ(tree_.Read("c/a.txt"), "dog dog");
  EXPECT_EQ(tree_.Read("c/ro.txt"), "cat") << "a read-only file is not replaced";
  EXPECT_EQ(tree_.Read("c/none.txt"), "dog");
  EXPECT_EQ(FileBlock(run.out, "C:\\a.txt"), CatBlock(true));
  EXPECT_EQ(FileBlock(run.out, "C:\\ro.txt"),
            (Lines{"  1: CAT", "     dog !!! NOT REPLACED !!!", "Line:    1  at Offset (DEC/HEX):          /       ",
                   "=>  3  6 cat", "1 Occurence  found"}));
  // The start warning, answered by --yes, is not printed.
  EXPECT_EQ(run.err, "VYX: Can't open file C:\\ro.txt: \nacces denied.\n"
                     "vyxcli: the replacements in 1 file could not be written\n");
}

TEST_F(VyxcliReplaceTest, ByDefaultNothingIsWrittenAndEveryFileIsListedAsNotReplaced) {
  for (const char* answers : {"", "--no"}) {
    SCOPED_TRACE(*answers ? answers : "default");
    WriteFixture();
    Lines args = kReplaceArgs;
    if (*answers) args.push_back(answers);
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(tree_.Read("c/a.txt"), "cat cat");
    EXPECT_EQ(FileBlock(run.out, "C:\\a.txt"), CatBlock(false));
    EXPECT_TRUE(run.err.starts_with("vyxcli: no file is changed without --yes or --ask")) << run.err;
    // Each file's question is printed when answered by default, not after --no.
    EXPECT_EQ(run.err.find(FileQuestion("C:\\a.txt")) != std::string::npos, !*answers) << run.err;
    EXPECT_EQ(run.err.find("You are about REPLACING"), std::string::npos) << "no start warning: nothing is written";
  }
}

TEST_F(VyxcliReplaceTest, AskTakesTheAnswersFromTheTerminal) {
  const std::string asked_start =
      "VYX: ? You are about REPLACING text in the matched files. You will be asked for every file having text to "
      "be replaced.\n Press cancel to STOP, OK to CONTINUE.\n\n!!! Make sure to have a backup of the involved files "
      "anyway !!!\n";
  const std::string asked_file = FileQuestion("C:\\a.txt");
  const struct {
    const char* name;
    std::string input;
    int status;
    bool written;
    std::string err;
  } cases[] = {
      {"OK, then Yes", "o\ny\n", 0, true, asked_start + "[o]k/[c]ancel? " + asked_file + "[y]es/[n]o/[c]ancel? "},
      {"OK, then No", "ok\nNo\n", 0, false, asked_start + "[o]k/[c]ancel? " + asked_file + "[y]es/[n]o/[c]ancel? "},
      {"an answer that is no button is asked again", "n\no\nx\nY\n", 0, true,
       asked_start + "[o]k/[c]ancel? [o]k/[c]ancel? " + asked_file + "[y]es/[n]o/[c]ancel? [y]es/[n]o/[c]ancel? "},
      {"yes stands for OK", "yes\ny\n", 0, true,
       asked_start + "[o]k/[c]ancel? " + asked_file + "[y]es/[n]o/[c]ancel? "},
      {"Cancel at the start", "c\n", 1, false, asked_start + "[o]k/[c]ancel? "},
      {"the end of the input cancels", "", 1, false, asked_start + "[o]k/[c]ancel? \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFixture();
    const CliRun run = Run({"--drive", "C", "--pattern", "a.txt", "--text", "cat", "--all", "--replace", "dog",
                            "--context", "0", "--ask"},
                           c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(tree_.Read("c/a.txt"), c.written ? "dog dog" : "cat cat");
    EXPECT_EQ(run.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(FileBlock(run.out, "C:\\a.txt"), CatBlock(c.written));
    }
  }
}

TEST_F(VyxcliReplaceTest, UsageErrors) {
  const struct {
    const char* name;
    Lines args;
    std::string err;  // empty: accepted
  } cases[] = {
      {"the string after the start", {"--text", "a", "--replace", "ba"},
       "vyxcli: --replace: 'ba' contains the string 'a' again after its start; every replacement would be replaced "
       "again\nTry 'vyxcli --help'.\n"},
      {"case does not matter unless asked", {"--text", "a", "--replace", "bA"},
       "vyxcli: --replace: 'bA' contains the string 'a' again after its start; every replacement would be replaced "
       "again\nTry 'vyxcli --help'.\n"},
      {"a case-sensitive string", {"--text", "a", "--replace", "bA", "--case"}, ""},
      {"the string at the start", {"--text", "a", "--replace", "ab"}, ""},
      {"hex bytes", {"--text", "41", "--hex", "--replace", "4141"},
       "vyxcli: --replace: '4141' contains the string '41' again after its start; every replacement would be "
       "replaced again\nTry 'vyxcli --help'.\n"},
      {"no --text before it", {"--replace", "x"}, "vyxcli: --replace must follow --text\nTry 'vyxcli --help'.\n"},
      {"empty", {"--text", "a", "--replace", ""},
       "vyxcli: --replace: empty or longer than 1999 characters\nTry 'vyxcli --help'.\n"},
      {"without its value", {"--text", "a", "--replace"}, "vyxcli: --replace needs a value\nTry 'vyxcli --help'.\n"},
      {"hex text that is not hex digits", {"--text", "cat", "--hex"},
       "vyxcli: --hex: 'cat' is not hexadecimal digits\nTry 'vyxcli --help'.\n"},
      {"hex replacement that is not hex digits", {"--text", "0D", "--hex", "--replace", "0x"},
       "vyxcli: --replace: '0x' is not hexadecimal digits\nTry 'vyxcli --help'.\n"},
      {"hex digits with blanks between them", {"--text", "0D 0A", "--hex", "--replace", "0A"}, ""},
      {"--undo runs no search", {"--undo"},
       "vyxcli: --undo and --list-undo run no search: they take no PATH and no search option\nTry 'vyxcli --help'.\n"},
      {"--list-undo runs no search", {"--list-undo"},
       "vyxcli: --undo and --list-undo run no search: they take no PATH and no search option\nTry 'vyxcli --help'.\n"},
      {"--undo and --list-undo", {"--undo", "--list-undo"},
       "vyxcli: --undo and --list-undo exclude each other\nTry 'vyxcli --help'.\n"},
      // A regular expression goes on behind its replacement: it may repeat
      // itself there.
      {"a regular expression in its own replacement", {"--text", "a+", "--regex", "--replace", "baa"}, ""},
      {"a bad regular expression", {"--text", "(ab", "--regex"},
       "vyxcli: --regex '(ab': missing closing parenthesis at offset 3\nTry 'vyxcli --help'.\n"},
      {"a group the expression lacks", {"--text", "(a)", "--regex", "--replace", "$2"},
       "vyxcli: --replace '$2': the replacement refers to group 2, but the expression has 1 group\n"
       "Try 'vyxcli --help'.\n"},
      {"a name the expression lacks", {"--text", "(?<x>a)", "--regex", "--replace", "${y}"},
       "vyxcli: --replace '${y}': the replacement refers to group y, which the expression does not name\n"
       "Try 'vyxcli --help'.\n"},
      {"--regex with --hex", {"--text", "41", "--hex", "--regex"},
       "vyxcli: --hex does not go with --regex\nTry 'vyxcli --help'.\n"},
  };
  tree_.Write("c/x.none", "a");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lines args = {"--drive", "C", "--pattern", "*.none"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(args);
    if (c.err.empty()) {
      EXPECT_NE(run.status, 2) << run.err;  // the search runs: found (0) or not (1)
      EXPECT_EQ(tree_.Read("c/x.none"), "a") << "nothing is written by default";
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, "");
    }
  }
}

// A regular expression's replacement takes the groups of each match ($n,
// ${n}, ${name}; an unset group gives nothing, $$ one $), and the scan goes
// on behind each replacement (one character further after an empty match),
// so a replacement that matches again is never replaced again.
TEST_F(VyxcliReplaceTest, RegexReplacementsFillInTheirGroups) {
  const struct {
    const char* expression;
    const char* replacement;
    const char* before;
    const char* after;
    Lines more;  // further options of the string
  } cases[] = {
      {"(\\w+)@(\\w+)", "$2 at $1", "mail joe@host now\nand ann@box\n", "mail host at joe now\nand box at ann\n", {}},
      {"(?<year>\\d{4})-(?<mon>\\d\\d)", "${mon}/${year}", "on 2024-05 and 1999-12\n", "on 05/2024 and 12/1999\n", {}},
      {"a+", "aa", "baaab a\n", "baab aa\n", {}},
      {"x*", "-", "ab\ncd", "-a-b-\n-c-d", {}},
      {"(a)|b", "[$1]", "abba\n", "[a][][][a]\n", {}},
      {"\\d+", "$$$0", "cost 5, 10\n", "cost $5, $10\n", {}},
      {"colou?r", "hue", "Colour COLOR colr\n", "hue hue colr\n", {}},
      {"colou?r", "hue", "Colour COLOR color\n", "Colour COLOR hue\n", {"--case"}},
      {"cat", "dog", "cat concat cats cat\n", "dog concat cats dog\n", {"--word"}},
      {"(\\w+) (\\w+)$", "$2 $1", "one two\r\nthree four\n", "one two\r\nfour three\n", {}},
      // Bytes, or UTF-8 characters with --regex-utf8.
      {"caf..$", "cafe", "caf\xc3\xa9\n", "cafe\n", {}},
      {"caf.$", "cafe", "caf\xc3\xa9\n", "cafe\n", {"--regex-utf8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.expression) + " -> " + c.replacement);
    tree_.Write("c/r.txt", c.before);
    Lines args = {"--drive", "C", "--pattern", "r.txt", "--text", c.expression, "--regex", "--all"};
    args.insert(args.end(), c.more.begin(), c.more.end());
    args.insert(args.end(), {"--replace", c.replacement, "--yes", "--quiet"});
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(tree_.Read("c/r.txt"), c.after);
  }
}

// An expression that backtracks without end stops at its match limit: the
// file is reported, neither listed nor written, and the run is a failure;
// the other files are searched and replaced as always.
TEST_F(VyxcliReplaceTest, ARegexAtItsMatchLimitLeavesItsFileAlone) {
  const std::string bad = std::string(60, 'a') + "!\n";
  tree_.Write("c/bad.txt", bad);
  tree_.Write("c/good.txt", "aaa\n");
  const CliRun run = Run({"--drive", "C", "--pattern", "*.txt", "--text", "(a|aa)+$", "--regex", "--replace", "b",
                          "--yes", "--quiet", "--format", "paths"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "VYX: String 1, a regular expression, could not be matched in file C:\\bad.txt: the match "
                     "limit was reached (the expression backtracks too much). The file is left out.\n");
  EXPECT_EQ(run.out, tree_.Path("c/good.txt") + "\n");
  EXPECT_EQ(tree_.Read("c/bad.txt"), bad);
  EXPECT_EQ(tree_.Read("c/good.txt"), "b\n");
}

// Blanks between hex digits are skipped, never taken as zero digits: "0D 0A"
// is a carriage return and a line feed.
TEST_F(VyxcliReplaceTest, HexDigitsWithBlanksNameTheBytesTheySay) {
  tree_.Write("c/crlf.txt", "a\r\nb");
  const CliRun run = Run({"--drive", "C", "--pattern", "crlf.txt", "--text", "0D 0A", "--hex", "--replace", "0A",
                          "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tree_.Read("c/crlf.txt"), "a\nb");
}

// Files whose names hold "\\", ".." or a line feed are replaced where they
// are; the files their shown DOS text would name stay untouched, and a line
// feed in a name never makes a second result line.
TEST_F(VyxcliReplaceTest, PlantedNamesNeverLeadAReplacementToAnotherFile) {
  tree_.MakeDir("c/home/u/back");
  tree_.Write("c/important.txt", "cat");
  tree_.Write("c/home/u/..\\..\\important.txt", "cat");
  tree_.Write("c/home/u/back\\slash.txt", "cat");
  tree_.Write("c/home/u/back/slash.txt", "bird");
  tree_.Write("c/home/u/new\nline.txt", "cat");
  const CliRun run = Run({"--drive", "C", "--path", "home\\u", "--pattern", "*", "--text", "cat", "--replace",
                          "dog", "--context", "0", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tree_.Read("c/home/u/..\\..\\important.txt"), "dog");
  EXPECT_EQ(tree_.Read("c/home/u/back\\slash.txt"), "dog");
  EXPECT_EQ(tree_.Read("c/home/u/new\nline.txt"), "dog");
  EXPECT_EQ(tree_.Read("c/important.txt"), "cat") << "outside the searched path";
  EXPECT_EQ(tree_.Read("c/home/u/back/slash.txt"), "bird");
  const Lines lines = SplitLines(run.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "C:\\home\\u\\new?line.txt"), lines.end()) << run.out;
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "line.txt"), lines.end()) << "no fake line";
}

// A file named twice in one run — the same drive given twice, or two letters
// for one directory — is replaced once.
TEST_F(VyxcliReplaceTest, AFileReachedTwiceInOneRunIsReplacedOnce) {
  drives_.reset();
  drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("c"));
  tree_.Write("c/a.txt", "a");
  const CliRun run = Run({"--drive", "C", "--drive", "D", "--drive", "C", "--pattern", "a.txt", "--text", "a",
                          "--replace", "ab", "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(tree_.Read("c/a.txt"), "ab");
}

// A symbolic link to a directory outside the drive is no way out of it.
TEST_F(VyxcliReplaceTest, AStartPathThatLeavesTheDriveThroughALinkIsRefused) {
  tree_.MakeDir("outside");
  tree_.Write("outside/a.txt", "cat");
  tree_.Symlink("../outside", "c/out");
  const CliRun run = Run({"--drive", "C", "--path", "out", "--pattern", "*", "--text", "cat", "--replace", "dog",
                          "--yes"});
  EXPECT_EQ(tree_.Read("outside/a.txt"), "cat");
  EXPECT_NE(run.err.find("Path C:\\out leads out of drive C: through a symbolic link. It is not searched."),
            std::string::npos)
      << run.err;
}

// Undo: the runs --yes wrote are kept in the undo store (in the test's
// tree: RunVyxcli points XDG_STATE_HOME there) and --undo puts them back.
class VyxcliUndoTest : public VyxcliReplaceTest {
 protected:
  void WriteUndoFixture() {
    tree_.Write("c/a.txt", "cat cat");
    tree_.Write("c/b.txt", "one cat", 0640);
    tree_.Write("c/none.txt", "dog");
  }
  CliRun Replace(const Lines& more = {}) const {
    Lines args = {"--drive", "C", "--pattern", "*.txt", "--text", "cat", "--all", "--replace", "dog", "--yes", "-q"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  // The ids of the runs --list-undo lists.
  Lines RunIds() const {
    Lines ids;
    for (const std::string& line : SplitLines(Run({"--list-undo"}).out)) ids.push_back(line.substr(0, line.find(' ')));
    return ids;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(VyxcliUndoTest, UndoRestoresEveryFileOfTheLastRunAfterItsQuestion) {
  WriteUndoFixture();
  ASSERT_EQ(Replace().status, 0);
  ASSERT_EQ(tree_.Read("c/a.txt"), "dog dog");
  ASSERT_EQ(tree_.Read("c/b.txt"), "one dog");
  const CliRun listed = Run({"--list-undo"});
  EXPECT_EQ(listed.status, 0);
  ASSERT_EQ(SplitLines(listed.out).size(), 1u) << listed.out;
  EXPECT_TRUE(Has(listed.out, "  2 files  ")) << listed.out;

  // Without --yes the question is answered No: nothing is restored.
  const CliRun declined = Run({"--undo"});
  EXPECT_EQ(declined.status, 1);
  EXPECT_TRUE(Has(declined.err, "VYX: ? Undo the replacement run " + RunIds().at(0))) << declined.err;
  EXPECT_EQ(tree_.Read("c/a.txt"), "dog dog");

  const CliRun undone = Run({"--undo", "--yes"});
  EXPECT_EQ(undone.status, 0) << undone.err;
  EXPECT_TRUE(Has(undone.out, "restored: C:\\a.txt\n")) << undone.out;
  EXPECT_TRUE(Has(undone.out, "restored: C:\\b.txt\n")) << undone.out;
  EXPECT_TRUE(Has(undone.out, "2 of 2 files restored\n")) << undone.out;
  EXPECT_EQ(tree_.Read("c/a.txt"), "cat cat");
  EXPECT_EQ(tree_.Read("c/b.txt"), "one cat");
  EXPECT_EQ(tree_.Mode("c/b.txt") & 07777, 0640u);
  EXPECT_EQ(tree_.Read("c/none.txt"), "dog");
  // The run is used up: nothing is left to undo.
  EXPECT_EQ(Run({"--list-undo"}).status, 1);
  const CliRun again = Run({"--undo", "--yes"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "vyxcli: --undo: the undo store holds no run\n");
}

TEST_F(VyxcliUndoTest, AFileChangedSinceTheRunIsLeftAsItIsAndListed) {
  WriteUndoFixture();
  ASSERT_EQ(Replace().status, 0);
  tree_.Write("c/b.txt", "one dog, and mine", 0640);
  const CliRun undone = Run({"--undo", "--yes"});
  EXPECT_EQ(undone.status, 2);
  EXPECT_TRUE(Has(undone.out, "restored: C:\\a.txt\n")) << undone.out;
  EXPECT_TRUE(Has(undone.out, "not restored: C:\\b.txt (it was changed since the run (other size))\n")) << undone.out;
  EXPECT_TRUE(Has(undone.err, "vyxcli: --undo: 1 file not restored\n")) << undone.err;
  EXPECT_EQ(tree_.Read("c/a.txt"), "cat cat");
  EXPECT_EQ(tree_.Read("c/b.txt"), "one dog, and mine");
  // What was not restored stays in the run, which can be named.
  const Lines ids = RunIds();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(Run({"--undo", "99999999-000000-001", "--yes"}).status, 2);
  tree_.Write("c/b.txt", "one dog", 0640);  // the user takes the change back
  const CliRun named = Run({"--undo", ids[0], "--yes"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(tree_.Read("c/b.txt"), "one cat");
}

TEST_F(VyxcliUndoTest, OriginalsThatCannotBeKeptRefuseTheRunBeforeAnyWrite) {
  WriteUndoFixture();
  tree_.Write("VYX.INI", "[VYX.0]\nUndoStoreLimit=16\n");
  const CliRun refused = Replace();
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(Has(refused.err, "cannot be kept in the undo store (it is larger than the store's limit)")) << refused.err;
  EXPECT_TRUE(Has(refused.err, "--no-undo")) << refused.err;
  EXPECT_EQ(tree_.Read("c/a.txt"), "cat cat");
  EXPECT_EQ(tree_.Read("c/b.txt"), "one cat");
  EXPECT_EQ(Run({"--list-undo"}).status, 1);

  const CliRun unkept = Replace({"--no-undo"});
  EXPECT_EQ(unkept.status, 0) << unkept.err;
  EXPECT_EQ(tree_.Read("c/a.txt"), "dog dog");
  EXPECT_EQ(tree_.Read("c/b.txt"), "one dog");
  EXPECT_EQ(Run({"--list-undo"}).status, 1) << "nothing was kept";
}

TEST_F(VyxcliReplaceTest, HelpNamesTheReplacementOptions) {
  const CliRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"  --replace R ", "  --ask ", "Replacing: with --yes", "  --undo [RUN] ", "  --list-undo ",
                             "  --no-undo ", "UndoStoreLimit"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vyx
