// The console front end's duplicate and N-extreme options: what they set in
// the request, the values they refuse, and whole runs of vyxcli over a small
// fixture tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"
#include "search/search_session.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;
using testing::SplitLines;

// Takes the arguments from the first option on, without a program name. The pointers borrow the
// strings of `args`, which therefore have to live through the call.
std::expected<CliOptions, std::string> Parse(const Lines& args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseCliOptions(std::span<const char* const>(argv.data(), argv.size()));
}

// Parses each argument list, applies it to a fresh session and compares both records field by
// field. A record left as {} in the table stands for its defaults, so every case also checks that
// one option leaves the other's record alone.
TEST(VyxcliComparisonOptions, SetTheDuplicateAndExtremeRecords) {
  struct Case {
    const char* name;
    Lines args;
    DuplicateState duplicates;  // on, same_size, same_contents, path_check, path_names
    ExtremeFiles extremes;
  };
  // Builds the record expected for --duplicates: it is switched on, and the path check stays 0
  // with no names unless the case has an --in-path.
  auto dup = [](int32_t size, int32_t contents, int32_t check = 0, Lines names = {}) {
    DuplicateState d;
    d.on = 1;
    d.same_size = size;
    d.same_contents = contents;
    d.path_check = check;
    d.path_names = std::move(names);
    return d;
  };
  // Builds the record expected for --extreme, with the kind chosen by a pointer to member.
  // `oldest` is cleared before the choice is set, so exactly one kind ends up as 1; in the other
  // order a case for `oldest` would clear its own choice.
  auto ext = [](int16_t ExtremeFiles::*choice, int32_t n) {
    ExtremeFiles e;
    e.on = 1;
    e.oldest = 0;
    e.*choice = 1;
    e.count = n;
    return e;
  };
  // For example, smallest:3 must give on 1, smallest 1, the other three kinds 0 and count 3. The
  // counts 0 and 100000 are both accepted, while 100001 and -1 are among the refused values of the
  // next test. Comparing contents implies comparing sizes, so that case expects both flags.
  const Case cases[] = {
      {"name", {"--duplicates", "name"}, dup(0, 0), {}},
      {"size", {"--duplicates", "size"}, dup(1, 0), {}},
      {"contents sets same size too", {"--duplicates", "contents"}, dup(1, 1), {}},
      {"in-path statements in order", {"--duplicates", "name", "--in-path", "PATH,LIBPATH"},
       dup(0, 0, 1, {"PATH", "LIBPATH"}), {}},
      {"smallest", {"--extreme", "smallest:3"}, {}, ext(&ExtremeFiles::smallest, 3)},
      {"largest", {"--extreme", "largest:10"}, {}, ext(&ExtremeFiles::largest, 10)},
      {"oldest", {"--extreme", "oldest:1"}, {}, ext(&ExtremeFiles::oldest, 1)},
      {"newest, the most the dialog takes", {"--extreme", "newest:100000"}, {}, ext(&ExtremeFiles::newest, 100000)},
      {"none, as the dialog allows", {"--extreme", "oldest:0"}, {}, ext(&ExtremeFiles::oldest, 0)},
  };
  for (const Case& c : cases) {
    const auto options = Parse(c.args);
    ASSERT_TRUE(options.has_value()) << c.name << ": " << options.error();
    // A new session per case keeps the settings of one case from showing up in the next.
    SearchSession s;
    ApplyCliOptions(*options, s);
    const DuplicateState& d = s.duplicates;
    EXPECT_EQ(d.on, c.duplicates.on) << c.name;
    EXPECT_EQ(d.same_size, c.duplicates.same_size) << c.name;
    EXPECT_EQ(d.same_contents, c.duplicates.same_contents) << c.name;
    EXPECT_EQ(d.path_check, c.duplicates.path_check) << c.name;
    EXPECT_EQ(d.path_names, c.duplicates.path_names) << c.name;
    const ExtremeFiles& e = s.state.extremes;
    EXPECT_EQ(e.on, c.extremes.on) << c.name;
    EXPECT_EQ(e.smallest, c.extremes.smallest) << c.name;
    EXPECT_EQ(e.largest, c.extremes.largest) << c.name;
    EXPECT_EQ(e.oldest, c.extremes.oldest) << c.name;
    EXPECT_EQ(e.newest, c.extremes.newest) << c.name;
    EXPECT_EQ(e.count, c.extremes.count) << c.name;
  }
}

TEST(VyxcliComparisonOptions, RefuseBadValuesAndCombinations) {
  // P0 followed by P1 to P100 makes 101 names, a list that is refused as a whole and quoted in
  // full in the message.
  const std::string many_names = [] {
    std::string names = "P0";
    for (int i = 1; i <= 100; ++i) names += ",P" + std::to_string(i);
    return names;
  }();
  struct Case {
    Lines args;
    std::string error;
  };
  // An empty name between two commas spoils the whole --in-path list. The two --text cases put the
  // options in opposite order and expect the same message, so the check must not depend on which
  // option comes first.
  const Case cases[] = {
      {{"--duplicates"}, "--duplicates needs a value"},
      {{"--duplicates", "bytes"}, "--duplicates: bad value 'bytes'"},
      {{"--extreme", "smallest"}, "--extreme: bad value 'smallest'"},
      {{"--extreme", "smallest:100001"}, "--extreme: bad value 'smallest:100001'"},
      {{"--extreme", "smallest:-1"}, "--extreme: bad value 'smallest:-1'"},
      {{"--extreme", "biggest:3"}, "--extreme: bad value 'biggest:3'"},
      {{"--duplicates", "name", "--in-path", "PATH,,HELP"}, "--in-path: bad value 'PATH,,HELP'"},
      {{"--duplicates", "name", "--in-path", many_names}, "--in-path: bad value '" + many_names + "'"},
      {{"--in-path", "PATH"}, "--in-path needs --duplicates"},
      {{"--duplicates", "name", "--text", "x"}, "--duplicates and --extreme take no --text"},
      {{"--text", "x", "--extreme", "oldest:3"}, "--duplicates and --extreme take no --text"},
  };
  for (const Case& c : cases) {
    const auto options = Parse(c.args);
    ASSERT_FALSE(options.has_value()) << c.error;
    EXPECT_EQ(options.error(), c.error);
  }
}

// --duplicates alone changes the answer to Yes, but an explicit --no wins over that. The --extreme
// case shows that the change belongs to --duplicates: there the answer is Safe.
TEST(VyxcliComparisonOptions, DuplicatesAnswerTheirNoticeUnlessToldNo) {
  EXPECT_EQ(Parse({"--duplicates", "name"})->answers, ConsoleAnswers::Yes);
  EXPECT_EQ(Parse({"--duplicates", "name", "--no"})->answers, ConsoleAnswers::No);
  EXPECT_EQ(Parse({"--extreme", "oldest:1"})->answers, ConsoleAnswers::Safe);
}

// Unlike testing::CliRun this holds the output as lines with the report head already cut off, and
// it drops standard error.
struct CliRun {
  int status = -1;
  Lines out;
};

// Three of the four files have the same name when case is ignored, and all three are 10 bytes
// long, but only two have the same contents. So the size cannot tell them apart and the text must
// be read. The file of 3000 bytes is the one largest file.
class VyxcliComparisonRun : public ::testing::Test {
 protected:
  VyxcliComparisonRun() {
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    for (const char* dir : {"c/one", "c/two", "c/three"}) tree_.MakeDir(dir);
    tree_.Write("c/one/Same.txt", "same bytes");
    tree_.Write("c/two/SAME.TXT", "same bytes");
    tree_.Write("c/three/same.txt", "other byte");
    tree_.Write("c/big", std::string(3000, 'b'));
    drives_.emplace("C=" + tree_.Path("c"));
  }

  // vyxcli --drive C with `args`; the output after the three header lines.
  CliRun Run(const Lines& args) const {
    Lines all = {"--ini", tree_.Path("VYX.INI"), "--drive", "C"};
    all.insert(all.end(), args.begin(), args.end());
    const testing::CliRun ran = testing::RunVyxcli(all, tree_);
    CliRun run;
    run.status = ran.status;
    // An output of fewer than three lines leaves `out` empty, so a run that broke off early fails
    // the comparison with the expected lines and does not read past the end.
    const Lines lines = SplitLines(ran.out);
    if (lines.size() >= 3) run.out.assign(lines.begin() + 3, lines.end());
    return run;
  }

  testing::TempTree tree_;
  // Declared after `tree_`, so the drive map is taken down before the directories it points to. It
  // is optional because its text needs the tree's path, which the constructor body puts together.
  std::optional<testing::ScopedDriveMap> drives_;
};

TEST_F(VyxcliComparisonRun, ListsDuplicatesAndExtremes) {
  struct Case {
    const char* name;
    Lines args;
    Lines expected;
  };
  // The percentages are the listed files over the searched ones: 2 of 4 gives 50, 3 of 4 gives 75.
  // The name in a heading is set to the right in 30 columns, so the 8 letters of Same.txt follow
  // 22 spaces. Within a group the paths come in order: one, three, two.
  const Case cases[] = {
      {"same contents: the two identical files",
       {"--duplicates", "contents"},
       {"Files Found on each Drive...", "       4 Files found on Drive  C:",
        "  There are 2 identical files among 4 searched files. (50 %)", "",
        "  Identical (contents): [ 1] " + std::string(22, ' ') + "Same.txt Size: 10", "C:\\one\\Same.txt",
        "C:\\two\\SAME.TXT"}},
      {"same name: all three, names ignoring case",
       {"--duplicates", "name"},
       {"Files Found on each Drive...", "       4 Files found on Drive  C:",
        "  There are 3 identical files among 4 searched files. (75 %)", "",
        "  Identical (name): " + std::string(22, ' ') + "Same.txt", "C:\\one\\Same.txt", "C:\\three\\same.txt",
        "C:\\two\\SAME.TXT"}},
      {"the largest file only",
       {"--extreme", "largest:1"},
       {"Files Found on each Drive...", "       4 Files found on Drive  C:", "Search the 1 largest files", "C:\\big"}},
  };
  for (const Case& c : cases) {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 0) << c.name;
    // The size and date lines of an N-extreme file depend on the file
    // system and the clock: only their number is checked.
    Lines got = run.out;
    // erase_if gives the number of lines it took out. One extreme file has four such lines; for
    // the duplicate cases the count must be 0, which shows that the filter has hidden nothing
    // there.
    const auto details = std::erase_if(got, [](const std::string& line) {
      return line.starts_with("  File Size/Alloc:") || line.starts_with("  Last ") || line.starts_with("  Creation:");
    });
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(details, c.args[0] == "--extreme" ? 4u : 0u) << c.name;
  }
}

// One file under several names — a hard link, a symbolic link to it — is
// one file: never listed as a copy of itself. A real copy is.
TEST_F(VyxcliComparisonRun, OneFileUnderSeveralNamesIsNoDuplicateOfItself) {
  // The directories hold, in turn, the file itself, a hard link to it, a symbolic link to it and,
  // in the second half, a real copy. The first three must give no group in any mode, so the copy
  // may be written only after that loop.
  for (const char* dir : {"c/links/d1", "c/links/d2", "c/links/d3", "c/links/d4"}) tree_.MakeDir(dir);
  tree_.Write("c/links/d1/x.txt", "same text");
  ASSERT_EQ(link(tree_.Path("c/links/d1/x.txt").c_str(), tree_.Path("c/links/d2/x.txt").c_str()), 0);
  // The target is relative to the directory of the link, so it leads from d3 to d1.
  tree_.Symlink("../d1/x.txt", "c/links/d3/x.txt");
  for (const char* mode : {"name", "size", "contents"}) {
    SCOPED_TRACE(mode);
    const CliRun alone = Run({"--path", "links", "--pattern", "*", "--duplicates", mode});
    EXPECT_EQ(std::count_if(alone.out.begin(), alone.out.end(),
                            [](const std::string& l) { return l.starts_with("  Identical ("); }),
              0);
  }
  tree_.Write("c/links/d4/x.txt", "same text");
  const CliRun with_copy = Run({"--path", "links", "--pattern", "*", "--duplicates", "contents"});
  Lines listed;
  for (const std::string& line : with_copy.out) {
    if (line.starts_with("C:\\links\\")) listed.push_back(line);
  }
  // Two lines for four names: one name stands for the linked file and the other line is the copy.
  // Which of the three names is chosen is left open, so only the second line is compared.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1], "C:\\links\\d4\\x.txt");
}

// A name holding "\\" is one name, not a path: its DOS text would name
// another file, which the comparison must never read in its place.
TEST_F(VyxcliComparisonRun, ContentsAreReadFromTheFoundFilesNotFromTheirShownNames) {
  for (const char* dir : {"c/dup/u/back", "c/dup/v/back"}) tree_.MakeDir(dir);
  tree_.Write("c/dup/u/back\\slash.txt", "AAAA");
  tree_.Write("c/dup/u/back/slash.txt", "BBBB");
  tree_.Write("c/dup/v/back\\slash.txt", "BBBB");
  tree_.Write("c/dup/v/back/slash.txt", "BBBB");
  const CliRun run = Run({"--path", "dup", "--pattern", "*", "--duplicates", "contents"});
  EXPECT_EQ(run.status, 0);
  Lines headings;
  for (const std::string& line : run.out) {
    if (line.starts_with("  Identical (")) headings.push_back(line);
  }
  // Comparing the whole list asks for a single group as well as for its text. The 9 letters of
  // slash.txt follow 21 spaces, again 30 columns.
  EXPECT_EQ(headings, Lines{"  Identical (contents): [ 1] " + std::string(21, ' ') + "slash.txt Size: 4"});
}

}  // namespace
}  // namespace vyx
