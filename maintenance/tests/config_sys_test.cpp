// CONFIG.SYS as a path source: its location, statement values, the
// path-like SET variables and the swapper file.
#include "maintenance/config_sys.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/tests/path_test_tree.h"
#include "platform/recording_desktop.h"
#include "settings/profile_access.h"
#include "settings/profile_file.h"

namespace vyx {
namespace {

using testing_support::PathTestTree;
using Lines = std::vector<std::string>;

// Paths given to tree_ start with the drive letter as a directory: "c/CONFIG.SYS" is what the code
// under test opens as C:\CONFIG.SYS. desktop_ collects the error boxes, so a test can also prove
// that a call stayed silent.
class ConfigSysTest : public ::testing::Test {
 protected:
  PathTestTree tree_;
  RecordingDesktop desktop_;
};

// The order of choice is VYX_CONFIG_SYS, then the profile's name, then the file on the boot drive,
// then the environment. A name given explicitly is returned even when no such file exists; the
// complaint is left to whoever reads it.
TEST_F(ConfigSysTest, ConfigSysNameChoosesNamedFileBootDriveFileOrEnvironment) {
  struct Case {
    const char* name;
    const char* boot_file;  // file created in C:\ (nullptr: none)
    const char* profile;
    std::string env;        // VYX_CONFIG_SYS ("": unset)
    std::string expected;
    Lines messages;
  };
  const Case cases[] = {
      {"boot drive file", "CONFIG.SYS", "", "", "C:\\CONFIG.SYS", {}},
      {"boot drive file in lower case", "config.sys", "", "", "C:\\CONFIG.SYS", {}},
      {"no file: the environment, without a message", nullptr, "", "", std::string(kEnvironmentConfigSys), {}},
      {"named file missing: no message yet", nullptr, "C:\\NONE.SYS", "", "C:\\NONE.SYS", {}},
      {"profile names the file", nullptr, "D:\\ETC\\MY.SYS", "", "D:\\ETC\\MY.SYS", {}},
      {"environment wins over profile", "CONFIG.SYS", "D:\\ETC\\MY.SYS", "D:\\OTHER.SYS", "D:\\OTHER.SYS", {}},
      {"environment host path in DOS form", nullptr, "", tree_.Host("d/etc/vyx.sys"), "D:\\etc\\vyx.sys", {}},
  };
  for (const Case& c : cases) {
    // Both spellings are removed because the host file system may tell them apart, and a file left
    // by an earlier case would be found by the cases that expect none.
    std::filesystem::remove(tree_.Host("c/CONFIG.SYS"));
    std::filesystem::remove(tree_.Host("c/config.sys"));
    if (c.boot_file) tree_.WriteFile(std::string("c/") + c.boot_file, "REM\r\n");
    if (c.env.empty()) {
      ::unsetenv("VYX_CONFIG_SYS");
    } else {
      ::setenv("VYX_CONFIG_SYS", c.env.c_str(), 1);
    }
    desktop_.Clear();
    EXPECT_EQ(ConfigSysName(c.profile), c.expected) << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
  }
  ::unsetenv("VYX_CONFIG_SYS");
}

// The index is both question and answer: a positive number asks for that occurrence,
// kLastOccurrence for the last one, and kNoOccurrence comes back when there is none. An empty
// string alone does not mean "not found": EMPTY asked for as occurrence 1 gives "" and keeps the
// index 1, whereas asked for as the last occurrence it counts as none.
TEST_F(ConfigSysTest, GetLipPathFindsStatementsByTheirExactKey) {
  const std::vector<std::string> config_lines = {
      "REM LIBPATH=C:\\REMMED",
      "LIBPATH=C:\\FIRST;C:\\OS2\\DLL",
      "  set   LIBPATH=C:\\SECOND",
      "libpath=C:\\LOWER",
      "SET PATH=C:\\OS2;C:\\BIN",
      "SET HELPNDX=EPMKWHLP.NDX",
      "SET HELP=C:\\OS2\\HELP;C:\\TMP",
      "rem SET HELP=C:\\GONE",
      "SET EMPTY=",
      "SET TAIL=C:\\LAST",
  };
  struct Case {
    const char* statement;
    int16_t index;
    std::string value;
    int16_t index_after;
  };
  // LIBPATH has two occurrences, the plain statement and the one with blanks and a small "set".
  // The word SET may thus vary in case, but the key may not, so "libpath" finds only its own line.
  const Case cases[] = {
      {"LIBPATH", kLastOccurrence, "C:\\SECOND", kLastOccurrence},
      {"LIBPATH", 1, "C:\\FIRST;C:\\OS2\\DLL", 1},
      {"LIBPATH", 2, "C:\\SECOND", 2},
      {"LIBPATH", 3, "", kNoOccurrence},  // neither the REM line nor the lower-case one counts
      {"libpath", kLastOccurrence, "C:\\LOWER", kLastOccurrence},
      {"PATH", kLastOccurrence, "C:\\OS2;C:\\BIN", kLastOccurrence},  // not inside LIBPATH=
      {"PATH", 2, "", kNoOccurrence},
      {"HELP", kLastOccurrence, "C:\\OS2\\HELP;C:\\TMP", kLastOccurrence},  // not HELPNDX=, not rem
      {"HELP", 2, "", kNoOccurrence},
      {"EMPTY", 1, "", 1},
      {"EMPTY", kLastOccurrence, "", kNoOccurrence},
      {"TAIL", kLastOccurrence, "C:\\LAST", kLastOccurrence},  // last line, with or without its end
      {"MISSING", kLastOccurrence, "", kNoOccurrence},
  };
  const struct {
    const char* name;
    const char* line_end;
    bool final_line_end;
  } styles[] = {{"CR LF", "\r\n", true}, {"LF", "\n", true}, {"CR LF, no final end", "\r\n", false}};

  for (const auto& style : styles) {
    std::string content;
    for (size_t i = 0; i < config_lines.size(); ++i) {
      content += config_lines[i];
      // The third style leaves "SET TAIL=C:\\LAST" as the very end of the file, where a search
      // that relies on a line end would miss it or lose a character.
      if (style.final_line_end || i + 1 < config_lines.size()) content += style.line_end;
    }
    tree_.WriteFile("c/CONFIG.SYS", content);
    for (const Case& c : cases) {
      // A copy, because the call writes its answer into the index and the table is used again for
      // the next style.
      int16_t index = c.index;
      const std::optional<std::string> value = GetLipPath("C:\\CONFIG.SYS", c.statement, index);
      const std::string label = std::string(style.name) + ": " + c.statement + " #" + std::to_string(c.index);
      // A statement that is not found still yields a value; nullopt is kept for a file that cannot
      // be read, as the next test shows.
      ASSERT_TRUE(value.has_value()) << label;
      EXPECT_EQ(*value, c.value) << label;
      EXPECT_EQ(index, c.index_after) << label;
    }
  }
  EXPECT_TRUE(desktop_.errors().empty());
}

// A value that is too long is cut and reported but still returned, so of 1100 characters 1040
// remain. A file that cannot be read gives nullopt instead, and its message shows the name in
// capitals even when it was passed in small letters.
TEST_F(ConfigSysTest, GetLipPathCutsLongValuesAndReportsUnreadableFile) {
  tree_.WriteFile("c/CONFIG.SYS", "SET LONG=" + std::string(1100, 'x') + "\r\nSET NEXT=C:\\A\r\n");
  int16_t index = kLastOccurrence;
  std::optional<std::string> value = GetLipPath("C:\\CONFIG.SYS", "LONG", index);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, std::string(1040, 'x'));
  EXPECT_EQ(desktop_.errors(), Lines{"LONG truncated to 1040 characters."});

  desktop_.Clear();
  // Set again before each call, since the previous one may have changed it.
  index = kLastOccurrence;
  value = GetLipPath("c:\\nope.sys", "PATH", index);
  EXPECT_FALSE(value.has_value());
  EXPECT_EQ(desktop_.errors(), Lines{"VYX V7.5c is unable to open C:\\NOPE.SYS! PATH will not be searched. "
                                     "Returncode is 2"});

  // A fifo would hold the reader, a device reads as nothing: neither is read.
  ASSERT_EQ(::mkfifo(tree_.Host("c/PIPE.SYS").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", tree_.Host("c/NULL.SYS").c_str()), 0);
  for (const std::string name : {"C:\\PIPE.SYS", "C:\\NULL.SYS"}) {
    desktop_.Clear();
    index = kLastOccurrence;
    EXPECT_FALSE(GetLipPath(name, "PATH", index).has_value()) << name;
    EXPECT_EQ(desktop_.errors(), Lines{name + " is not a regular file! PATH will not be searched."});
    EXPECT_FALSE(ReadConfigSysText(name).has_value()) << name;
  }
}

// The form of the value decides, not whether the directory exists. The part before the first
// semicolon must begin with a drive or hold a dot: "X;C:\\A" fails although a drive follows later.
// A value without a semicolon passes as a drive directory, but not when it looks like a file name,
// as CMD.EXE does.
TEST_F(ConfigSysTest, ReadConfigTakesSetVariablesWithPathLikeValues) {
  struct Case {
    const char* name;
    std::string content;
    Lines expected;  // starting from {"HELP", "ZZZ"}
  };
  // Two names in sorted order, so the cases show new names being put in their sorted place, before
  // HELP or between HELP and ZZZ, and HELP itself not being added twice.
  const Lines start = {"HELP", "ZZZ"};
  const Case cases[] = {
      {"drive before first semicolon", "SET PATH=C:\\OS2;C:\\BIN\r\n", {"HELP", "PATH", "ZZZ"}},
      {"current directory first", "SET DPATH=.;X\r\n", {"DPATH", "HELP", "ZZZ"}},
      {"dot before first semicolon", "SET BOOKSHELF=..\\BOOK;X\r\n", {"BOOKSHELF", "HELP", "ZZZ"}},
      {"single drive directory", "SET GLOSSARY=C:\\OS2\\HELP\\GLOSS\r\n", {"GLOSSARY", "HELP", "ZZZ"}},
      {"file name", "SET COMSPEC=C:\\OS2\\CMD.EXE\r\n", start},
      {"plain word", "SET KEYS=ON\r\n", start},
      {"semicolon list without drive or dot", "SET TZ=A;B\r\n", start},
      {"drive only after semicolon", "SET ODD=X;C:\\A\r\n", start},
      {"second character not a drive colon", "SET WORD=ABC\r\n", start},
      {"REM line", "REM SET REMMED=C:\\X;C:\\Y\r\n", start},
      {"REM line after a line without SET", "DEVICE=C:\\X.SYS\r\nrem SET REMMED=C:\\X;C:\\Y\r\n", start},
      {"indented REM line", "   rem SET REMMED=C:\\X;C:\\Y\r\n", start},
      {"lower case, name upper-cased", "set lower=c:\\x;c:\\y\n", {"HELP", "LOWER", "ZZZ"}},
      {"known name not repeated", "SET HELP=C:\\OS2\\HELP;C:\\X\r\nSET HELP=C:\\Y;C:\\Z\r\n", start},
      {"no SET statement", "LIBPATH=C:\\OS2\\DLL;C:\\X\r\n", start},
      {"empty file", "", start},
  };
  for (const Case& c : cases) {
    tree_.WriteFile("c/CONFIG.SYS", c.content);
    Lines names = start;
    // The last argument 1 forces the read. With 0, only the first successful call would read the
    // file and the later cases would see no new names.
    EXPECT_EQ(ReadConfig("C:\\CONFIG.SYS", names, 1), 1) << c.name;
    EXPECT_EQ(names, c.expected) << c.name;
  }
  EXPECT_TRUE(desktop_.errors().empty());
}

// The steps build on each other through what ReadConfig remembers between calls, so their order
// matters: a failed read, the first good one, one that is skipped, and a forced one.
TEST_F(ConfigSysTest, ReadConfigFillsOncePerRunUnlessForced) {
  Lines names = {"KEEP"};
  EXPECT_EQ(ReadConfig("C:\\NOPE.SYS", names, 0), 0);
  EXPECT_EQ(names, Lines{"KEEP"}) << "a failed read leaves the names as they were";
  EXPECT_EQ(desktop_.errors(),
            Lines{"VYX V7.5c is unable to open C:\\NOPE.SYS! Environment comboBox will not be filled.  Rc = 2"});

  tree_.WriteFile("c/CONFIG.SYS", "SET PATH=C:\\OS2;C:\\BIN\r\n");
  EXPECT_EQ(ReadConfig("C:\\CONFIG.SYS", names, 0), 1);
  EXPECT_EQ(names, (Lines{"KEEP", "PATH"})) << "a failed read must not use up the first run";

  // The file now names another variable, so an unwanted read would show up as DPATH in the list.
  tree_.WriteFile("c/CONFIG.SYS", "SET DPATH=C:\\OS2;C:\\BIN\r\n");
  EXPECT_EQ(ReadConfig("C:\\CONFIG.SYS", names, 0), 1);
  EXPECT_EQ(names, (Lines{"KEEP", "PATH"})) << "second unforced run must not read the file";

  EXPECT_EQ(ReadConfig("C:\\CONFIG.SYS", names, 1), 1);
  // A forced read adds to the list and does not rebuild it: PATH stays although the file no longer
  // sets it.
  EXPECT_EQ(names, (Lines{"DPATH", "KEEP", "PATH"}));
}

// Host lists come back in DOS form, with colons turned into semicolons and each path mapped to its
// drive. LD_LIBRARY_PATH is offered under its own name but also answers for LIBPATH.
TEST_F(ConfigSysTest, EnvironmentTextStandsForAMissingConfigSys) {
  tree_.MakeDir("c/a");
  tree_.MakeDir("c/lib");
  const char* old_library = std::getenv("LD_LIBRARY_PATH");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned. The
  // optional tells a variable that was unset from one that was empty, so the end of the test can
  // restore either state.
  const std::optional<std::string> saved = old_library ? std::optional<std::string>(old_library) : std::nullopt;
  ::setenv("VYXT_DIRS", (tree_.Host("c/a") + ":" + tree_.Host("c/gone")).c_str(), 1);
  ::setenv("LD_LIBRARY_PATH", tree_.Host("c/lib").c_str(), 1);
  const std::string env(kEnvironmentConfigSys);

  Lines names;
  EXPECT_EQ(ReadConfig(env, names, 1), 1);
  EXPECT_NE(std::find(names.begin(), names.end(), "VYXT_DIRS"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "LD_LIBRARY_PATH"), names.end());
  int16_t index = kLastOccurrence;
  // C:\gone was never created, yet it stays in the value: existence matters when variables are
  // offered, not when a value is read.
  EXPECT_EQ(GetLipPath(env, "VYXT_DIRS", index), "C:\\a;C:\\gone");
  index = kLastOccurrence;
  EXPECT_EQ(GetLipPath(env, "LIBPATH", index), "C:\\lib");
  index = 1;
  EXPECT_EQ(GetLipPath(env, "VYXT_NOT_SET", index), "");
  EXPECT_EQ(index, kNoOccurrence);
  EXPECT_TRUE(desktop_.errors().empty());

  ::unsetenv("VYXT_DIRS");
  if (saved) {
    ::setenv("LD_LIBRARY_PATH", saved->c_str(), 1);
  } else {
    ::unsetenv("LD_LIBRARY_PATH");
  }
}

// From the environment, only variables whose values are lists of
// directories are offered: not a home or working directory, a program or a
// shell, whatever their values look like.
TEST_F(ConfigSysTest, EnvironmentOffersOnlyDirectoryLists) {
  // Only a and b are created; gone and gone2 stay missing on purpose, for the cases about lists
  // with absent directories.
  tree_.MakeDir("c/a");
  tree_.MakeDir("c/b");
  tree_.WriteFile("c/bin/prog", "#!/bin/sh\n");
  struct Case {
    const char* name;
    std::string value;  // host form
    bool offered;
  };
  const std::string a = tree_.Host("c/a");
  const std::string b = tree_.Host("c/b");
  // One existing directory is enough for a list, so VYXT_LIST_WITH_GONE is offered and
  // VYXT_GONE_PATH is not. A single directory needs a name that marks a list, which VYXT_ONE_PATH
  // has and VYXT_HOME lacks. A relative entry rules out the whole value, even beside an existing
  // directory.
  const Case cases[] = {
      {"VYXT_LIST", a + ":" + b, true},
      {"VYXT_LIST_WITH_GONE", tree_.Host("c/gone") + ":" + a, true},
      {"VYXT_ONE_PATH", a, true},      // a list by its name
      {"VYXT_DATA_DIRS", b, true},     // likewise
      {"VYXT_HOME", a, false},         // one directory: no list
      {"VYXT_PWD", b, false},
      {"VYXT_SHELL", tree_.Host("c/bin/prog"), false},
      {"VYXT_PROGRAM_PATH", tree_.Host("c/bin/prog"), false},  // no directory in it
      {"VYXT_GONE_PATH", tree_.Host("c/gone") + ":" + tree_.Host("c/gone2"), false},
      {"VYXT_RELATIVE", a + ":relative/dir", false},
      {"VYXT_WORDS_PATH", "one:two", false},
      {"VYXT_ADDRESS", "unix:path=" + a, false},
  };
  for (const Case& c : cases) ::setenv(c.name, c.value.c_str(), 1);
  Lines names;
  EXPECT_EQ(ReadConfig(std::string(kEnvironmentConfigSys), names, 1), 1);
  for (const Case& c : cases) {
    // Each name is looked up singly, because the environment of the test process may add names of
    // its own to the list.
    EXPECT_EQ(std::find(names.begin(), names.end(), c.name) != names.end(), c.offered) << c.name;
    ::unsetenv(c.name);
  }
  // A CONFIG.SYS file keeps its own rule: values judged by their form.
  tree_.WriteFile("c/CONFIG.SYS", "SET HOME=C:\\NOWHERE\r\nSET TZ=A;B\r\n");
  // Without this the names offered from the environment would remain, since reading adds to the
  // list.
  names.clear();
  EXPECT_EQ(ReadConfig("C:\\CONFIG.SYS", names, 1), 1);
  // One directory that does not exist is enough here, while VYXT_HOME with an existing one was
  // refused above.
  EXPECT_EQ(names, Lines{"HOME"});
  EXPECT_TRUE(desktop_.errors().empty());
}

TEST_F(ConfigSysTest, SwapperPathFromProfileOrSwappathStatement) {
  const std::string kNoStatement =
      "Can't find the SWAPPATH statement in your CONFIG.SYS. Pleace specify and try again.";
  struct Case {
    const char* name;
    // No file and a file without the statement are separate cases, as each has its own message.
    std::optional<std::string> config;  // CONFIG.SYS content; nullopt: no file
    std::string stored;                 // "SwapperDatDir" before the call
    int mode;
    std::optional<std::string> expected;
    std::string stored_after;
    Lines messages;
  };
  const Case cases[] = {
      {"statement with sizes", "SWAPPATH=C:\\OS2\\SYSTEM 2048 4096\r\n", "UNDEFINED", 2,
       "C:\\OS2\\SYSTEM\\SWAPPER.DAT", "C:\\OS2\\SYSTEM\\SWAPPER.DAT", {}},
      {"stored name used in mode 2", std::nullopt, "D:\\SWAP\\SWAPPER.DAT", 2, "D:\\SWAP\\SWAPPER.DAT",
       "D:\\SWAP\\SWAPPER.DAT", {}},
      {"mode 1 reads the file again", "REM x\r\nswappath=d:\\new\r\n", "D:\\SWAP\\SWAPPER.DAT", 1,
       "D:\\NEW\\SWAPPER.DAT", "D:\\NEW\\SWAPPER.DAT", {}},
      {"root directory", "SWAPPATH=C:\\\n", "UNDEFINED", 2, "C:\\SWAPPER.DAT", "C:\\SWAPPER.DAT", {}},
      {"no statement", "SET PATH=C:\\OS2\r\n", "UNDEFINED", 2, std::nullopt, "UNDEFINED", {kNoStatement}},
      {"no file", std::nullopt, "UNDEFINED", 2, std::nullopt, "UNDEFINED",
       {"VYX V7.5c is unable to open C:\\CONFIG.SYS! Rc = 2"}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(tree_.Host("c/CONFIG.SYS"));
    if (c.config) tree_.WriteFile("c/CONFIG.SYS", *c.config);
    Profile profile(tree_.Host("VYX.INI"));
    // The cases share one profile file, so the stored name is written before each call to replace
    // what the previous case left.
    ASSERT_EQ(WriteString(profile, profile_keys::kSwapperDatDir, c.stored), NO_ERROR) << c.name;
    desktop_.Clear();
    EXPECT_EQ(SwapperPath(profile, "C:\\CONFIG.SYS", c.mode), c.expected) << c.name;
    // Read through a second Profile on the same file, which proves that the name reached the disk
    // and not just the object in use.
    EXPECT_EQ(ReadString(Profile(tree_.Host("VYX.INI")), profile_keys::kSwapperDatDir), c.stored_after)
        << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
  }
}

}  // namespace
}  // namespace vyx
