// The walk over a path list: environment search, LIBPATH, the in-path test
// and the CONFIG.SYS check with its report lines and removals.
#include "maintenance/path_list_walker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "maintenance/directory_checks.h"
#include "maintenance/tests/path_test_tree.h"
#include "platform/current_dir.h"
#include "platform/recording_desktop.h"
#include "records/search_context.h"
#include "results/search_run.h"

namespace vyx {
namespace {

using testing_support::PathTestTree;
using Lines = std::vector<std::string>;

// One call of the search action: drive text, item, and what the directory
// check said about it (as the search driver checks each element).
struct SearchCall {
  // Not always a real drive: an item of "." gives ".:" and one that starts with a backslash gives
  // "?:".
  std::string drive;
  std::string item;
  // The result of CheckSearchDirectory, 1 when the directory could be entered.
  int checked;
  // Lets whole vectors of calls be compared, so a wrong order or an extra call fails as well as a
  // wrong item.
  friend bool operator==(const SearchCall&, const SearchCall&) = default;
};

// gtest uses this to print a mismatch. It must stay in the namespace of SearchCall, or it would
// not be found by the argument's type.
std::ostream& operator<<(std::ostream& out, const SearchCall& call) {
  return out << "{" << call.drive << ", " << call.item << ", " << call.checked << "}";
}

// One call of the CONFIG.SYS replace phase.
struct ChangeCall {
  // Counts matching statements from 1 in file order. Statements behind REM are not counted: with
  // one of these between two SET HELP lines, the later line is number 2.
  int16_t occurrence;
  // The value as it stands in the file, without the line end; new_value, in contrast, carries the
  // \r\n.
  std::string old_value;
  std::string new_value;
  int32_t phase;
  friend bool operator==(const ChangeCall&, const ChangeCall&) = default;
};

std::ostream& operator<<(std::ostream& out, const ChangeCall& call) {
  return out << "{#" << call.occurrence << ", " << call.old_value << ", " << call.new_value << ", phase "
             << call.phase << "}";
}

// The directories made here are the ones that count as present in the tables. Names such as GONE
// and NOPE are never created, and a row relies on that when it expects a removal.
class PathListWalkerTest : public ::testing::Test {
 protected:
  PathListWalkerTest() {
    for (const char* dir : {"c/a", "c/b", "c/os2/help", "c/tmp", "c/temp", "c/sub", "d/b", "d/tools"}) {
      tree_.MakeDir(dir);
    }
    // Lets the CONFIG.SYS check show that an item naming a file is kept like one naming a
    // directory.
    tree_.WriteFile("c/file.txt", "x");
    ::setenv("VYXT_SUB", "sub", 1);
  }
  ~PathListWalkerTest() override {
    ::unsetenv("VYXT_SUB");
    ::unsetenv("VYXT_LIST");
  }

  // Runs an environment (mode 0) walk over `environment` and records the
  // search calls, checking each element as the search driver does.
  std::vector<SearchCall> SearchWalk(SearchRun& session, const std::string& environment,
                                     const SearchContext& start = {}) {
    std::vector<SearchCall> calls;
    PathWalkActions actions;
    // The check runs inside the action, so its messages and report lines arrive in the order of
    // the walk. The references captured here stay valid, because the walk ends before this
    // function returns.
    actions.search_directory = [&](std::string_view drive, std::string_view item) {
      calls.push_back({std::string(drive), std::string(item), CheckSearchDirectory(session, item)});
    };
    session.state.iEnv = 1;
    session.state.pszEnvironment = environment;
    // The walk writes into its context, so it gets a copy and the caller's start values stay as
    // they were.
    SearchContext context = start;
    // Set after the copy, so a mode in the start values has no effect; callers use them to name
    // the CONFIG.SYS file.
    context.walk_mode = kWalkSearch;
    WalkPathSource(session, context, actions);
    return calls;
  }

  PathTestTree tree_;
  RecordingDesktop desktop_;
};

// Follows a typed variable name to the calls it causes. For example ;C:\A\;;D:\B; gives just two
// calls, C:\A and D:\B: empty items vanish and a trailing backslash is cut.
TEST_F(PathListWalkerTest, EnvironmentSearchHandsEachElementToTheSearch) {
  const std::string kCurrentDirMessage =
      "Current dir was specified in VYXT_LIST  (.;) . Check it yourself since VYX V7.5c moves position in "
      "directory trees during search operations!";
  const std::string kNotSearched = "  --->   Current directory not searched (path .;)";
  struct Case {
    const char* name;
    // Three kinds of nothing are kept apart: an unset variable is reported as missing, one with
    // only semicolons as having no path, and an empty value passes without a message.
    std::optional<std::string> value;  // VYXT_LIST; nullopt: not set
    std::string environment;           // as typed
    std::vector<SearchCall> calls;
    Lines messages;
    Lines report;
  };
  const Case cases[] = {
      {"current directory first", ".;C:\\A;C:\\B", "VYXT_LIST",
       {{".:", ".", 0}, {"C:", "C:\\A", 1}, {"C:", "C:\\B", 1}}, {kCurrentDirMessage}, {kNotSearched}},
      {"empty items and trailing backslashes", ";C:\\A\\;;D:\\B;", "vyxt_list",
       {{"C:", "C:\\A", 1}, {"D:", "D:\\B", 1}}, {}, {}},
      {"blanks: inner and leading skipped, trailing dropped", "C:\\PROGRAM FILES;  C:\\A;C:\\B  ;C:\\TMP\\ ",
       "VYXT_LIST", {{"C:", "C:\\B", 1}, {"C:", "C:\\TMP", 1}}, {}, {}},
      {"leading backslash gets drive ?:", "\\A;D:\\B", "VYXT_LIST", {{"?:", "\\A", 1}, {"D:", "D:\\B", 1}}, {}, {}},
      {"host path list in DOS form", tree_.Host("c/a") + ":" + tree_.Host("d/b"), "VYXT_LIST",
       {{"C:", "C:\\a", 1}, {"D:", "D:\\b", 1}}, {}, {}},
      {"only semicolons", ";;;", "VYXT_LIST", {}, {"Environment VYXT_LIST doesn't contain a path or value"}, {}},
      {"empty value", "", "VYXT_LIST", {}, {}, {}},
      {"missing variable", std::nullopt, "VYXT_LIST", {}, {"Environment VYXT_LIST doesn't exist."}, {}},
  };
  for (const Case& c : cases) {
    // The variable outlives a row, so the row for a missing variable must remove what the earlier
    // rows set.
    if (c.value) {
      ::setenv("VYXT_LIST", c.value->c_str(), 1);
    } else {
      ::unsetenv("VYXT_LIST");
    }
    // The checks move the current position. The item \A names no drive and only C: has such a
    // directory, so C: has to be current again.
    ASSERT_EQ(SetCurrentDirectory("C:\\"), NO_ERROR);
    desktop_.Clear();
    SearchRun session;
    EXPECT_EQ(SearchWalk(session, c.environment), c.calls) << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
    EXPECT_EQ(session.output.LinesFrom(0), c.report) << c.name;
    EXPECT_EQ(session.state.pszEnvironment.str(), "VYXT_LIST") << c.name << ": name upper-cased in place";
  }
}

// The stop flag is set during the first of three items. That item is completed, and the walk does
// not hand over the second.
TEST_F(PathListWalkerTest, StopRequestEndsTheWalkAfterTheCurrentItem) {
  ::setenv("VYXT_LIST", "C:\\A;C:\\B;D:\\B", 1);
  SearchRun session;
  std::vector<std::string> items;
  PathWalkActions actions;
  // Records the item without checking it, so the tree and the current directory play no part here.
  actions.search_directory = [&](std::string_view, std::string_view item) {
    items.emplace_back(item);
    session.state.stop.sErr = 1;
  };
  session.state.pszEnvironment = "VYXT_LIST";
  // walk_mode keeps its default, with which the walk still calls the search action.
  SearchContext context;
  WalkPathSource(session, context, actions);
  EXPECT_EQ(items, Lines{"C:\\A"});
}

// The name LIBPATH is not looked up in the environment but in CONFIG.SYS. In the first row
// C:\FIRST loses to the later SET LIBPATH, and the lower-case line after that is passed over,
// which leaves C:\A and D:\B.
TEST_F(PathListWalkerTest, LibpathComesFromConfigSys) {
  struct Case {
    const char* name;
    std::optional<std::string> config;  // C:\CONFIG.SYS; nullopt: none
    // Empty means the file in the root of C:, as the first row shows; a name given here is read
    // instead.
    std::string config_sys_name;        // context.config_sys_name
    std::vector<SearchCall> calls;
    Lines messages;
  };
  const Case cases[] = {
      {"only the last statement, REM ignored, SET counted, lower case not found",
       "REM LIBPATH=C:\\REMMED\r\nLIBPATH=C:\\FIRST\r\nSET LIBPATH=C:\\A;D:\\B\r\nlibpath=C:\\LOWER\r\n", "",
       {{"C:", "C:\\A", 1}, {"D:", "D:\\B", 1}}, {}},
      {"named file", std::nullopt, "D:\\TOOLS\\CONF.SYS", {{"C:", "C:\\B", 1}}, {}},
      {"only semicolons", "LIBPATH=;;\r\n", "", {}, {"LIBPATH doesn't contain a path or value"}},
      {"no statement", "SET PATH=C:\\A\r\n", "", {}, {"No LIBPATH is specified in your CONFIG.SYS!"}},
      {"unreadable file: its own message only", std::nullopt, "C:\\NOPE.SYS", {},
       {"VYX V7.5c is unable to open C:\\NOPE.SYS! LIBPATH will not be searched. Returncode is 2"}},
  };
  // One file serves all rows because none of them changes it. Its line ends with \n alone, which
  // must be read as well as \r\n.
  tree_.WriteFile("d/tools/conf.sys", "LIBPATH=C:\\B\n");
  for (const Case& c : cases) {
    // Clears the file of the row before. On the first pass there is none, which remove() does not
    // treat as an error.
    std::filesystem::remove(tree_.Host("c/CONFIG.SYS"));
    if (c.config) tree_.WriteFile("c/CONFIG.SYS", *c.config);
    desktop_.Clear();
    SearchRun session;
    SearchContext start;
    start.config_sys_name = c.config_sys_name;
    // Typed in lower case on purpose: the typed name is found in any case, unlike the statement in
    // the file.
    EXPECT_EQ(SearchWalk(session, "libpath", start), c.calls) << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
  }
}

// Asks whether one directory stands in a statement. Only the text is compared: C:\BIN is found
// although the tree has no such directory, and the backslash behind the stored item does not
// matter. C:\OS2\SUB is not found, since an item has to match as a whole and not just at its
// start.
TEST_F(PathListWalkerTest, InPathTestIgnoresCaseAndUsesTheLastStatement) {
  // C:\FIRSTONLY stands in the first of two PATH statements only, so a walk over both would
  // wrongly find it.
  tree_.WriteFile("c/CONFIG.SYS",
                  "SET PATH=C:\\FIRSTONLY\r\nSET PATH=C:\\OS2;C:\\BIN\\;D:\\TOOLS\r\nSET HELP=C:\\OS2\\HELP\r\n");
  const struct {
    const char* statement;
    const char* directory;
    // The answer the walk leaves in the context, 1 or 0. A missing statement gives 0 and a message
    // as well.
    int32_t found;
    Lines messages;
  } cases[] = {
      {"PATH", "c:\\os2", 1, {}},
      {"PATH", "C:\\BIN", 1, {}},
      {"PATH", "d:\\tools", 1, {}},
      {"PATH", "C:\\FIRSTONLY", 0, {}},
      {"PATH", "C:\\OS2\\SUB", 0, {}},
      {"LIBPATH", "C:\\OS2", 0, {"No LIBPATH is specified in your CONFIG.SYS!"}},
  };
  for (const auto& c : cases) {
    desktop_.Clear();
    SearchRun session;
    SearchContext context;
    context.walk_mode = kWalkInPathTest;
    context.statement = c.statement;
    context.directory = c.directory;
    // No action is set, since this mode gives its answer through context.found and has nothing to
    // search or change.
    WalkPathSource(session, context, PathWalkActions{});
    EXPECT_EQ(context.found, c.found) << c.statement << " " << c.directory;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.statement << " " << c.directory;
    // The test is a silent question, so it must not add lines to the user's results.
    EXPECT_EQ(session.output.ItemCount(), 0u) << c.directory;
  }
}

// Checks the report lines and the new statement value together. A removed item takes the semicolon
// behind it along: C:\A;C:\GONE\;C:\TMP becomes C:\A;C:\TMP. The last item has none behind it, so
// C:\A;C:\GONE becomes C:\A; with the semicolon left.
TEST_F(PathListWalkerTest, ConfigSysCheckReportsAndRemovesMissingDirectories) {
  struct Case {
    const char* name;
    std::string config;
    // With 0 the walk only says what it would remove and the change action is not called; with 1
    // it removes.
    int32_t change;
    Lines report;
    // Stays empty when all items are present, even with removal on; a statement that checks out is
    // not rewritten.
    std::vector<ChangeCall> changes;
    Lines messages;
  };
  // Items that stay keep their exact text: C:\TEMP with two blanks behind it is tested without
  // them but written back with them. In the row of relative items, C:\GONE;; loses the name and
  // one semicolon, so C:GONE5;; remains.
  const Case cases[] = {
      {"help example, report only", "SET HELP=C:\\OS2\\HELP;C:\\GONE;C:\\TMP\\\r\n", 0,
       {"  HELP:", "-       Would remove C:\\GONE", "  HELP:", "  Checked. 1 path should be removed."}, {}, {}},
      {"help example, removing", "SET HELP=C:\\OS2\\HELP;C:\\GONE;C:\\TMP\\\r\n", 1,
       {"  HELP:", "-       Removed C:\\GONE", "  HELP:", "  Checked. 1 path removed"},
       {{1, "C:\\OS2\\HELP;C:\\GONE;C:\\TMP\\", "C:\\OS2\\HELP;C:\\TMP\\\r\n", 1}}, {}},
      {"only separators", "SET HELP=;;;\r\n", 1, {"  HELP:", "  Checked and ok."}, {}, {}},
      {"trailing backslash reported without it, removed whole", "SET HELP=C:\\A;C:\\GONE\\;C:\\TMP\r\n", 1,
       {"  HELP:", "-       Removed C:\\GONE", "  HELP:", "  Checked. 1 path removed"},
       {{1, "C:\\A;C:\\GONE\\;C:\\TMP", "C:\\A;C:\\TMP\r\n", 1}}, {}},
      {"last item leaves the semicolon before it", "SET HELP=C:\\A;C:\\GONE\r\n", 1,
       {"  HELP:", "-       Removed C:\\GONE", "  HELP:", "  Checked. 1 path removed"},
       {{1, "C:\\A;C:\\GONE", "C:\\A;\r\n", 1}}, {}},
      {"inner blank never tested, trailing blanks tested", "SET HELP=C:\\PROGRAM FILES;C:\\TEMP  ;C:\\NOPE  \r\n", 1,
       {"  HELP:", "-       Removed C:\\NOPE", "  HELP:", "  Checked. 1 path removed"},
       {{1, "C:\\PROGRAM FILES;C:\\TEMP  ;C:\\NOPE  ", "C:\\PROGRAM FILES;C:\\TEMP  ;\r\n", 1}}, {}},
      {"two missing", "set  HELP=C:\\GONE1;c:\\a;C:\\GONE2\r\n", 0,
       {"  HELP:", "-       Would remove C:\\GONE1", "  HELP:", "-       Would remove C:\\GONE2", "  HELP:",
        "  Checked. 2 pathes should be removed."},
       {}, {}},
      {"current dir, reference, file and any case are present",
       "SET HELP=.;C:\\%VYXT_SUB%;C:\\FILE.TXT;c:\\OS2\\help\r\n", 1, {"  HELP:", "  Checked and ok."}, {}, {}},
      {"relative items cannot be judged and stay", "SET HELP=GONE3;..\\GONE4;C:GONE5;C:\\GONE;;\r\n", 1,
       {"  HELP:", "-       Removed C:\\GONE", "  HELP:", "  Checked. 1 path removed"},
       {{1, "GONE3;..\\GONE4;C:GONE5;C:\\GONE;;", "GONE3;..\\GONE4;C:GONE5;;\r\n", 1}}, {}},
      {"several occurrences in file order", "SET HELP=C:\\A\r\nREM SET HELP=C:\\GONE\r\nSET HELP=C:\\GONE;C:\\A\r\n", 1,
       {"  HELP:", "  Checked and ok.", "  HELP:", "-       Removed C:\\GONE", "  HELP:", "  Checked. 1 path removed"},
       {{2, "C:\\GONE;C:\\A", "C:\\A\r\n", 1}}, {}},
      {"statement missing", "SET PATH=C:\\GONE\r\nSET HELPNDX=C:\\GONE\r\n", 1, {}, {},
       {"No HELP is specified in your CONFIG.SYS!"}},
  };
  for (const Case& c : cases) {
    // Replaces the whole file, so no statement of the row before is left.
    tree_.WriteFile("c/CONFIG.SYS", c.config);
    desktop_.Clear();
    SearchRun session;
    std::vector<ChangeCall> changes;
    PathWalkActions actions;
    actions.iChange = c.change;
    // Records the request and leaves CONFIG.SYS alone, so the walk goes on reading the file as the
    // row wrote it.
    actions.change_config = [&](SearchContext& context) {
      // The texts are copied at the time of the call, so nothing done to the context afterwards
      // can alter the record.
      changes.push_back({context.occurrence, context.old_value, context.new_value, context.config_phase});
      return 1;
    };
    SearchContext context;
    context.walk_mode = kWalkConfigSysCheck;
    // Has to match the full name: SET HELPNDX in the last row is not a HELP statement, and the
    // walk reports HELP as missing.
    context.statement = "HELP";
    context.config_sys_name = "C:\\CONFIG.SYS";
    WalkPathSource(session, context, actions);
    EXPECT_EQ(session.output.LinesFrom(0), c.report) << c.name;
    EXPECT_EQ(changes, c.changes) << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
  }
}

}  // namespace
}  // namespace vyx
