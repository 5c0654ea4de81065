// The console's CONFIG.SYS check: what --config-check, --config-write and
// --config-overwrite set, what they refuse, and whole runs of vyxcli on a
// fixture CONFIG.SYS and on the environment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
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

// Hands the arguments to the parser as main would, but without the program name; `args` owns the
// strings that the pointers refer to.
std::expected<CliOptions, std::string> Parse(const Lines& args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseCliOptions(std::span<const char* const>(argv.data(), argv.size()));
}

// Checks how the three options map to the request: a report alone changes nothing, a new file sets
// iChange, and overwriting sets iChange and iOverwrite together. The names must arrive in the
// order in which they were given.
TEST(VyxcliConfigOptions, SetTheMaintenanceRequest) {
  struct Case {
    const char* name;
    Lines args;
    int32_t change, overwrite;
    Lines statements;
  };
  // The overwrite case carries --yes because the parser refuses --config-overwrite without it, as
  // the next test shows.
  const Case cases[] = {
      {"report only", {"--config-check", "PATH,LIBPATH"}, 0, 0, {"PATH", "LIBPATH"}},
      {"new file", {"--config-check", "HELP", "--config-write", "new.sys"}, 1, 0, {"HELP"}},
      {"overwrite", {"--yes", "--config-check", "DPATH", "--config-overwrite"}, 1, 1, {"DPATH"}},
  };
  for (const Case& c : cases) {
    const auto options = Parse(c.args);
    ASSERT_TRUE(options.has_value()) << c.name << ": " << options.error();
    SearchSession s;
    ApplyCliOptions(*options, s);
    const ConfigSysRequest& r = s.config_sys;
    EXPECT_EQ(r.iMaintenance, 1) << c.name;
    EXPECT_EQ(r.iChange, c.change) << c.name;
    EXPECT_EQ(r.iOverwrite, c.overwrite) << c.name;
    EXPECT_EQ(r.statements, c.statements) << c.name;
    // The check reads path statements too, but it must not switch on the environment search that
    // --env asks for.
    EXPECT_EQ(s.state.iEnv, 0) << c.name;
  }
}

TEST(VyxcliConfigOptions, RefuseBadValuesAndCombinations) {
  // A comma at the end counts as an empty name, so "PATH," is refused. --ask does not stand in for
  // --yes. The name of 260 letters is one more than the 259 that the message allows. Where both
  // --config-write and --config-overwrite are given, --yes is there too, so that the message about
  // the missing --yes cannot come first.
  const struct {
    Lines args;
    std::string error;
  } cases[] = {
      {{"--config-check"}, "--config-check needs a value"},
      {{"--config-check", "PATH,"}, "--config-check: bad value 'PATH,'"},
      {{"--config-write", "x"}, "--config-write and --config-overwrite need --config-check"},
      {{"--yes", "--config-overwrite"}, "--config-write and --config-overwrite need --config-check"},
      {{"--config-check", "PATH", "--config-overwrite"}, "--config-overwrite rewrites CONFIG.SYS: it needs --yes"},
      {{"--config-check", "PATH", "--config-overwrite", "--ask"},
       "--config-overwrite rewrites CONFIG.SYS: it needs --yes"},
      {{"--yes", "--config-check", "PATH", "--config-overwrite", "--config-write", "x"},
       "--config-write and --config-overwrite exclude each other"},
      {{"--config-check", "PATH", "--config-write", std::string(260, 'x')}, "--config-write: longer than 259 characters"},
      {{"--config-check", "PATH", "--text", "x"}, "--config-check takes no --env, --text, --duplicates or --extreme"},
      {{"--config-check", "PATH", "--env", "PATH"}, "--config-check takes no --env, --text, --duplicates or --extreme"},
      {{"--config-check", "PATH", "--duplicates", "name"},
       "--config-check takes no --env, --text, --duplicates or --extreme"},
  };
  for (const auto& c : cases) {
    const auto options = Parse(c.args);
    ASSERT_FALSE(options.has_value()) << c.error;
    EXPECT_EQ(options.error(), c.error);
  }
}

// Of the directories that the fixture statements name, os2 and bin exist and GONE and OLD do not.
// The names on disk are in lower case and those in CONFIG.SYS in upper case, so the runs also
// depend on a lookup that ignores case.
class VyxcliConfigRun : public ::testing::Test {
 protected:
  VyxcliConfigRun() {
    // The child inherits the test's environment, so a value set outside the test would reach it.
    unsetenv("VYX_CONFIG_SYS");
    for (const char* dir : {"c/os2", "c/bin", "c/save"}) tree_.MakeDir(dir);
    drives_.emplace("C=" + tree_.Path("c"));
  }

  // vyxcli with the profile `ini` and `args`: status, the output after the
  // report head, and standard error.
  struct Run {
    int status;
    Lines out;
    std::string err;
  };
  // Writes the profile anew for every call, so one test can change it between runs. The section
  // [VYX.0] comes last in the fixed part, which puts the lines of `ini` into it; they have to
  // bring their own line feeds.
  Run Cli(const std::string& ini, const Lines& args) const {
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n[VYX.0]\n" + ini);
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), args.begin(), args.end());
    const testing::CliRun ran = testing::RunVyxcli(all, tree_);
    const Lines lines = SplitLines(ran.out);
    // The first four lines are the report head. A shorter output is returned whole, so that a
    // failed comparison shows what the program did print.
    return {ran.status, lines.size() >= 4 ? Lines(lines.begin() + 4, lines.end()) : lines, ran.err};
  }

  testing::TempTree tree_;
  // Comes after `tree_` so that it is destroyed first, while the mapped directory still exists.
  std::optional<testing::ScopedDriveMap> drives_;
};

// Three things in one text: a list with a missing directory in the middle, a comment line that
// names the same directory, and a lower-case statement whose one directory is missing.
constexpr const char* kConfig = "SET PATH=C:\\OS2;C:\\GONE;C:\\BIN\r\nREM SET PATH=C:\\GONE\r\nset HELP=C:\\OLD\r\n";
// What must be left of kConfig: C:\GONE goes together with its semicolon, the REM line stays byte
// for byte, and HELP loses its last directory but keeps its statement, with the spelling "set".
constexpr const char* kNew = "SET PATH=C:\\OS2;C:\\BIN\r\nREM SET PATH=C:\\GONE\r\nset HELP=\r\n";

// The steps build on each other: the report leaves CONFIG.SYS for the new file, which leaves it
// for the overwrite, whose result the repeated runs then start from. Moving a step changes what
// the later ones find.
TEST_F(VyxcliConfigRun, ChecksWritesAndOverwritesTheNamedFile) {
  tree_.Write("c/CONFIG.SYS", kConfig);
  const std::string ini = "ConfigSysName=C:\\CONFIG.SYS\nConfigSysSaveFile=C:\\SAVE\\CONFIG.ORI\n";
  const Lines would = {"  PATH:", "-       Would remove C:\\GONE", "  PATH:", "  Checked. 1 path should be removed.",
                       "  HELP:", "-       Would remove C:\\OLD", "  HELP:", "  Checked. 1 path should be removed."};
  const Lines removed = {"  PATH:", "-       Removed C:\\GONE", "  PATH:", "  Checked. 1 path removed",
                         "  HELP:", "-       Removed C:\\OLD", "  HELP:", "  Checked. 1 path removed"};

  // Missing directories are findings and no failure, so the status is 0. The empty save directory
  // shows that a report writes no file there.
  Run run = Cli(ini, {"--config-check", "PATH,HELP"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, would);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(tree_.List("c/save"), Lines{});

  // The new text goes to the named file alone, and CONFIG.SYS still has its old bytes. This is
  // also the start that the overwrite step needs.
  run = Cli(ini, {"--config-check", "PATH,HELP", "--config-write", tree_.Path("c/save/new.sys")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, removed);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(tree_.Read("c/save/new.sys"), kNew);
  EXPECT_EQ(tree_.Read("c/CONFIG.SYS"), kConfig);

  run = Cli(ini, {"--config-check", "PATH,HELP", "--config-overwrite", "--yes"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, removed);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(tree_.Read("c/save/CONFIG.ORI"), kConfig);
  EXPECT_EQ(tree_.Read("c/CONFIG.SYS"), kNew);

  // The save file exists now: it holds the only copy of the original and
  // stays; the old text goes to the next free numbered name, and the
  // report says which.
  for (const char* saved : {"CONFIG.ORI.1", "CONFIG.ORI.2"}) {
    // CONFIG.SYS already holds kNew here, so there is nothing to remove, yet the old text is saved
    // again. That is why both numbered files contain kNew while CONFIG.ORI keeps kConfig.
    run = Cli(ini, {"--config-check", "PATH", "--config-overwrite", "--yes"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, (Lines{std::string("  C:\\SAVE\\CONFIG.ORI already exists: the old CONFIG.SYS is saved to "
                                          "C:\\SAVE\\") + saved + ".",
                              "  PATH:", "  Checked and ok."}));
    EXPECT_EQ(tree_.Read("c/save/CONFIG.ORI"), kConfig);
    EXPECT_EQ(tree_.Read(std::string("c/save/") + saved), kNew);
  }
  EXPECT_EQ(tree_.List("c/save"), (Lines{"CONFIG.ORI", "CONFIG.ORI.1", "CONFIG.ORI.2", "new.sys"}));
}

TEST_F(VyxcliConfigRun, AFailedReadOrWriteEndsWithStatusTwoAndWritesNothing) {
  tree_.Write("c/CONFIG.SYS", kConfig);
  // Opening a fifo for reading waits until somebody opens it for writing, so a program that did
  // not look at the file type first would hang here and the test with it.
  ASSERT_EQ(::mkfifo(tree_.Path("c/PIPE.SYS").c_str(), 0600), 0);
  // Reading the null device gives an empty text without an error, and writing to it loses the text
  // without one. Both have to be noticed by the kind of file, as no failing call would tell.
  ASSERT_EQ(::symlink("/dev/null", tree_.Path("c/NULL.SYS").c_str()), 0);
  const std::string target = tree_.Path("c/save/new.sys");
  struct Case {
    const char* name;
    std::string config;  // ConfigSysName
    Lines args;
    std::string message;  // on standard error
  };
  // The first four cases fail on the file that is read, the last two on the file that is written.
  // The arguments give host paths, and the messages name them as paths on drive C:, as in
  // C:\none\new.sys.
  const Case cases[] = {
      {"fifo, new file", "C:\\PIPE.SYS", {"--config-write", target},
       "VYX: C:\\PIPE.SYS is not a regular file: it is not read.\n"},
      {"link to a device, new file", "C:\\NULL.SYS", {"--config-write", target},
       "VYX: C:\\NULL.SYS is not a regular file: it is not read.\n"},
      {"fifo, overwrite", "C:\\PIPE.SYS", {"--config-overwrite", "--yes"},
       "VYX: C:\\PIPE.SYS is not a regular file: it is not read.\n"},
      {"fifo, report only", "C:\\PIPE.SYS", {},
       "VYX: C:\\PIPE.SYS is not a regular file! PATH will not be searched.\n"},
      {"new file in a missing directory", "C:\\CONFIG.SYS", {"--config-write", tree_.Path("c/none/new.sys")},
       "VYX: Can't open file C:\\none\\new.sys: \nfile does not exist.\n"},
      {"new file over a link to a device", "C:\\CONFIG.SYS", {"--config-write", tree_.Path("c/NULL.SYS")},
       "VYX: Can't open file C:\\NULL.SYS: \nacces denied.\n"},
  };
  for (const Case& c : cases) {
    // The target gets known contents before each case. A run that emptied or replaced it before
    // finding out that it cannot go on would lose "keep".
    tree_.Write("c/save/new.sys", "keep");
    Lines args = {"--config-check", "PATH"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Run run = Cli("ConfigSysName=" + c.config + "\nConfigSysSaveFile=C:\\SAVE\\CONFIG.ORI\n", args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, c.message) << c.name;
    EXPECT_EQ(tree_.Read("c/save/new.sys"), "keep") << c.name;
    // A CONFIG.ORI in this listing would mean that the old text was saved although the change did
    // not take place.
    EXPECT_EQ(tree_.List("c/save"), Lines{"new.sys"}) << c.name << ": nothing saved";
    EXPECT_EQ(tree_.Read("c/CONFIG.SYS"), kConfig) << c.name;
  }
}

// This test writes no CONFIG.SYS into the tree and passes an empty profile text, so the statements
// can come only from the variables that the child inherits.
TEST_F(VyxcliConfigRun, WithoutConfigSysTheEnvironmentIsCheckedQuietly) {
  tree_.MakeDir("c/here");
  // A list in the host's form, with a colon between its elements. The first directory exists and
  // the second does not, so exactly one path is reported, under its drive name C:\gone.
  setenv("VYXT_LIST", (tree_.Path("c/here") + ":" + tree_.Path("c/gone")).c_str(), 1);
  Run run = Cli("", {"--config-check", "VYXT_LIST"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, (Lines{"  No CONFIG.SYS file: the statements come from the environment.", "  VYXT_LIST:",
                            "-       Would remove C:\\gone", "  VYXT_LIST:", "  Checked. 1 path should be removed."}));
  EXPECT_EQ(run.err, "");

  run = Cli("", {"--config-check", "VYXT_LIST", "--config-overwrite", "--yes"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "VYX: There is no CONFIG.SYS file to overwrite: the statements come from the environment. Write the new "
            "text with --config-write FILE.\n");

  // The environment search reports the missing directory, and nothing
  // about CONFIG.SYS.
  run = Cli("", {"--env", "VYXT_LIST", "--pattern", "*"});
  EXPECT_EQ(run.status, 1);  // nothing found: a missing element of a path list is no error
  EXPECT_NE(run.err.find("C:\\gone"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("CONFIG.SYS"), std::string::npos) << run.err;
  unsetenv("VYXT_LIST");

  // PATH as it is, with the root as drive C: (no CONFIG.SYS there).
  testing::ScopedDriveMap root("C=/");
  if (std::filesystem::exists("/CONFIG.SYS") || std::filesystem::exists("/config.sys")) {
    GTEST_SKIP() << "this machine has a CONFIG.SYS in its root";
  }
  // The contents of PATH differ from machine to machine, so the report is not compared: the loop
  // looks at the status and at the absence of CONFIG.SYS on standard error.
  for (const Lines& args : {Lines{"--config-check", "PATH"}, Lines{"--env", "PATH", "--pattern", "vyx-none*"}}) {
    run = Cli("", args);
    EXPECT_EQ(run.status, args[0] == "--env" ? 1 : 0) << args[0];  // the search finds nothing
    EXPECT_EQ(run.err.find("CONFIG.SYS"), std::string::npos) << args[0] << ": " << run.err;
  }
}

}  // namespace
}  // namespace vyx
