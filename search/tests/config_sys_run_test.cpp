// The CONFIG.SYS path check run through the search driver: the whole output
// list, the new file, the saved file, the failures of each step, and what a
// fault at any step of an overwrite leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "maintenance/config_sys_run.h"
#include "maintenance/tests/path_test_tree.h"
#include "platform/config_sys_source.h"
#include "platform/recording_desktop.h"
#include "platform/write_faults.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "settings/national.h"

namespace vyx {
namespace {

using testing_support::PathTestTree;
using Lines = std::vector<std::string>;

// These times hold for a clock that starts at 09:05 and gains a minute with each reading: the
// first reading gives the start, the second the end. The order day, month, year and the separators
// come from the national settings loaded by the fixture.
const Lines kHeader = {"+++  VYX V7.5c Search Report        +++", "Runtime Start: Date: 7.3.2024 Time:  09:05:08:4 ",
                       "Runtime End:   Date: 7.3.2024 Time:  09:06:08:4 ", "Files Found on each Drive..."};

// PATH twice (its second statement last), LIBPATH with the current
// directory, DPATH in small letters with two blanks, HELP next to HELPNDX,
// REM lines that name the statements, and an end-of-file mark.
const std::string kConfigSys =
    "REM Fixture CONFIG.SYS\r\n"
    "rem SET PATH=C:\\GONE;C:\\OS2\r\n"
    "SET PATH=C:\\OS2;C:\\GONE;C:\\BIN\\;C:\\OLD\r\n"
    "LIBPATH=.;C:\\OS2\\DLL;C:\\NODLL;\r\n"
    "set  DPATH=C:\\OS2;c:\\tmp;C:\\MISSING\r\n"
    "SET HELPNDX=EPMKWHLP.NDX;C:\\GONE\r\n"
    "SET HELP=C:\\OS2\\HELP;C:\\GONE\r\n"
    "DEVICE=C:\\OS2\\TESTCFG.SYS\r\n"
    "SET PATH=C:\\BIN;C:\\STALE\r\n"
    "\x1a";

// A removed element goes with the semicolon after it, so a statement that loses its last element
// ends in one: C:\OS2;C:\GONE;C:\BIN\;C:\OLD becomes C:\OS2;C:\BIN\;. The REM line and HELPNDX
// keep C:\GONE because neither is a requested statement, letter case and blanks stay as written,
// and the end-of-file mark is not carried over.
const std::string kNewConfigSys =
    "REM Fixture CONFIG.SYS\r\n"
    "rem SET PATH=C:\\GONE;C:\\OS2\r\n"
    "SET PATH=C:\\OS2;C:\\BIN\\;\r\n"
    "LIBPATH=.;C:\\OS2\\DLL;\r\n"
    "set  DPATH=C:\\OS2;c:\\tmp;\r\n"
    "SET HELPNDX=EPMKWHLP.NDX;C:\\GONE\r\n"
    "SET HELP=C:\\OS2\\HELP;\r\n"
    "DEVICE=C:\\OS2\\TESTCFG.SYS\r\n"
    "SET PATH=C:\\BIN;\r\n";

// The check's lines for the fixture, with "Removed" or "Would remove".
Lines CheckLines(bool change) {
  const std::string verb = change ? "-       Removed " : "-       Would remove ";
  // The wording depends on number and mode: 1 gives "1 path removed", 2 gives "2 pathes should be
  // removed.", with the full stop in the report-only form alone.
  auto summary = [&](int n) {
    return "  Checked. " + std::to_string(n) + (n == 1 ? " path" : " pathes") +
           (change ? " removed" : " should be removed.");
  };
  // Results follow the order of the requested names, not of the file: the second PATH statement,
  // last in CONFIG.SYS, comes right after the first. The statement's name precedes each removal
  // and each summary, and the count starts anew per statement, 2 and then 1 for PATH.
  return {"  PATH:", verb + "C:\\GONE", "  PATH:", verb + "C:\\OLD", "  PATH:", summary(2),
          "  PATH:", verb + "C:\\STALE", "  PATH:", summary(1),
          "  LIBPATH:", verb + "C:\\NODLL", "  LIBPATH:", summary(1),
          "  DPATH:", verb + "C:\\MISSING", "  DPATH:", summary(1),
          "  HELP:", verb + "C:\\GONE", "  HELP:", summary(1)};
}

Lines Cat(const Lines& a, const Lines& b) {
  Lines all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// Maps C: and D: onto a test tree, runs the check through the search driver and keeps the session,
// so that a test can read the list and the failure flag afterwards.
class ConfigSysRunTest : public ::testing::Test {
 protected:
  ConfigSysRunTest() {
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    // These directories count as existing; GONE, OLD, STALE, NODLL and MISSING are not made, so
    // the check has something to remove. The names are in small letters while the statements use
    // capitals, so finding them depends on a lookup that ignores case.
    for (const char* dir : {"c/os2/help", "c/os2/dll", "c/bin", "c/tmp", "d/save"}) tree_.MakeDir(dir);
    tree_.WriteFile("c/CONFIG.SYS", kConfigSys);
  }

  // One check of PATH, LIBPATH, DPATH and HELP through the search driver.
  Lines Run(int32_t change, int32_t overwrite, const std::string& file) {
    desktop_.Clear();
    session_ = std::make_unique<SearchSession>();
    // The clock is kept in a std::function, which needs a copyable callable, and an atomic cannot
    // be copied; through the shared pointer its copies share one count. The count is atomic
    // because the clock may be read from the search thread.
    auto readings = std::make_shared<std::atomic<int>>(0);
    session_->SetClock([readings] {
      DateTime t{.year = 2024, .month = 3, .day = 7, .hours = 9, .minutes = 5, .seconds = 8, .hundredths = 4,
                 .weekday = 4};
      t.minutes = static_cast<uint8_t>(t.minutes + readings->fetch_add(1));
      return t;
    });
    ConfigSysRequest& r = session_->config_sys;
    r.iMaintenance = 1;
    r.iChange = change;
    r.iOverwrite = overwrite;
    r.szFile = file;
    r.statements = {"PATH", "LIBPATH", "DPATH", "HELP"};
    EXPECT_EQ(StartSearch(*session_), StartResult::Started);
    // The search runs in its own thread; the list and the request's result fields are complete
    // only once it has ended.
    WaitForSearch(*session_);
    return session_->output.LinesFrom(0);
  }

  // The names in a directory of the tree, without temporary files left.
  Lines List(const std::string& relative) const {
    Lines names;
    for (const auto& e : std::filesystem::directory_iterator(tree_.Host(relative))) {
      names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified. The sort is by byte, so capitals come before small letters,
    // as in CONFIG.SYS, bin, os2, tmp.
    std::sort(names.begin(), names.end());
    return names;
  }

  PathTestTree tree_;
  RecordingDesktop desktop_;
  std::unique_ptr<SearchSession> session_;
};

// With iChange 0 the check just says what it would remove; a file name is given all the same, to
// show that nothing is written to it.
TEST_F(ConfigSysRunTest, ReportOnlyLeavesEveryFileAlone) {
  EXPECT_EQ(Run(0, 0, "D:\\SAVE\\NEW.SYS"), Cat(kHeader, CheckLines(false)));
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kConfigSys);
  EXPECT_EQ(List("d/save"), Lines{});
}

// The fixture with each CR LF replaced by `end`.
std::string WithLineEnd(std::string text, std::string_view end) {
  // The search goes on behind the inserted end; from the same place it would find "\r\n" again for
  // ever when that is the end asked for.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + end.size())) {
    text.replace(at, 2, end);
  }
  return text;
}

TEST_F(ConfigSysRunTest, NewFileGetsTheWholeTextWithTheChangedStatements) {
  // Whatever ends its lines, the new file holds what the report says, and
  // every line keeps its own end.
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    const std::string config = WithLineEnd(kConfigSys, end);
    tree_.WriteFile("c/CONFIG.SYS", config);
    EXPECT_EQ(Run(1, 0, "D:\\SAVE\\NEW.SYS"), Cat(kHeader, CheckLines(true))) << end.size();
    EXPECT_TRUE(desktop_.errors().empty()) << end.size();
    EXPECT_EQ(tree_.ReadFile("d/save/NEW.SYS"), WithLineEnd(kNewConfigSys, end)) << end.size();
    EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), config) << end.size();
    EXPECT_EQ(session_->config_sys.szConfigSys, "C:\\CONFIG.SYS");
  }
  // One file with all three.
  tree_.WriteFile("c/CONFIG.SYS",
                  "SET PATH=C:\\GONE;C:\\BIN\rLIBPATH=C:\\OS2\rSET HELP=C:\\GONE\nSET DPATH=C:\\TMP;C:\\GONE\r\n");
  Run(1, 0, "D:\\SAVE\\NEW.SYS");
  EXPECT_TRUE(desktop_.errors().empty());
  // PATH keeps its last element and so gets no closing semicolon; HELP loses its one element and
  // stays as an empty statement rather than vanishing.
  EXPECT_EQ(tree_.ReadFile("d/save/NEW.SYS"),
            "SET PATH=C:\\BIN\rLIBPATH=C:\\OS2\rSET HELP=\nSET DPATH=C:\\TMP;\r\n");
}

TEST_F(ConfigSysRunTest, OverwriteSavesTheOldFileFirst) {
  ::chmod(tree_.Host("c/CONFIG.SYS").c_str(), 0640);
  EXPECT_EQ(Run(1, 1, "D:\\SAVE\\OLD.SYS"), Cat(kHeader, CheckLines(true)));
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS"), kConfigSys);
  EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kNewConfigSys);
  struct stat st {};
  ASSERT_EQ(::stat(tree_.Host("c/CONFIG.SYS").c_str(), &st), 0);
  // 07777 masks off the file type and leaves the permission bits. A new file put in place by a
  // rename does not inherit them by itself, so they have to be carried over.
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the new CONFIG.SYS keeps the old one's permissions";
  ASSERT_EQ(::stat(tree_.Host("d/save/OLD.SYS").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the save is no more readable than the file it holds";

  // A second run finds nothing more to remove and keeps the text; the first
  // save, the only copy of the original, stays, and the next one is numbered.
  const Lines second = Cat(kHeader, {"  D:\\SAVE\\OLD.SYS already exists: the old CONFIG.SYS is saved to "
                                     "D:\\SAVE\\OLD.SYS.1.",
                                     "  PATH:", "  Checked and ok.", "  PATH:", "  Checked and ok.", "  LIBPATH:",
                                     "  Checked and ok.", "  DPATH:", "  Checked and ok.", "  HELP:",
                                     "  Checked and ok."});
  EXPECT_EQ(Run(1, 1, "D:\\SAVE\\OLD.SYS"), second);
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kNewConfigSys);
  EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS"), kConfigSys);
  EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS.1"), kNewConfigSys);
  EXPECT_EQ(session_->config_sys.iFailed, 0);

  // A name taken by anything, even a dangling link, is skipped.
  ASSERT_EQ(::symlink("nowhere", tree_.Host("d/save/OLD.SYS.2").c_str()), 0);
  Run(1, 1, "D:\\SAVE\\OLD.SYS");
  // Index 4 is the line right behind the four header lines. OLD.SYS and OLD.SYS.1 are files and
  // OLD.SYS.2 is the link, so the first free name is OLD.SYS.3; a test that follows links would
  // take the dangling one for free.
  EXPECT_EQ(session_->output.LinesFrom(0).at(kHeader.size()),
            "  D:\\SAVE\\OLD.SYS already exists: the old CONFIG.SYS is saved to D:\\SAVE\\OLD.SYS.3.");
  EXPECT_EQ(List("d/save"), (Lines{"OLD.SYS", "OLD.SYS.1", "OLD.SYS.2", "OLD.SYS.3"}));
  EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS"), kConfigSys);
}

TEST_F(ConfigSysRunTest, FailuresAreReportedAndLeaveCompleteFiles) {
  const std::string kCopyFailed =
      "Error while copying C:\\CONFIG.SYS to D:\\NOWHERE\\OLD.SYS. Returncode was 3. Config.sys maintenance "
      "stops. Do not choose the \"overwrite config.sys\" option and start again.";
  struct Case {
    const char* name;
    int32_t overwrite;
    std::string file;
    bool read_only_config;
    bool check_lines;  // the statements were checked
    Lines messages;
  };
  // A failed save ends the run before a statement is checked, so the list holds just the header. A
  // new file that cannot be opened leaves the check lines in place, and they say "Removed" though
  // CONFIG.SYS is unchanged.
  const Case cases[] = {
      {"save file's directory missing", 1, "D:\\NOWHERE\\OLD.SYS", false, false, {kCopyFailed}},
      {"save file is CONFIG.SYS itself", 1, "C:\\CONFIG.SYS", false, false,
       {"Error while copying C:\\CONFIG.SYS to C:\\CONFIG.SYS. Returncode was 5. Config.sys maintenance stops. Do "
        "not choose the \"overwrite config.sys\" option and start again."}},
      {"new file's directory missing", 0, "D:\\NOWHERE\\NEW.SYS", false, true,
       {"Can't open file D:\\NOWHERE\\NEW.SYS: \nfile does not exist."}},
      {"new file's drive not mapped", 0, "Q:\\NEW.SYS", false, true, {"File Open Error: 15 File: Q:\\NEW.SYS."}},
      {"read-only CONFIG.SYS is not overwritten", 1, "D:\\SAVE\\OLD.SYS", true, true,
       {"Can't open file C:\\CONFIG.SYS: \nacces denied."}},
  };
  for (const Case& c : cases) {
    tree_.WriteFile("c/CONFIG.SYS", kConfigSys);
    ::chmod(tree_.Host("c/CONFIG.SYS").c_str(), c.read_only_config ? 0444 : 0644);
    const Lines report = Run(1, c.overwrite, c.file);
    EXPECT_EQ(report, c.check_lines ? Cat(kHeader, CheckLines(true)) : kHeader) << c.name;
    EXPECT_EQ(desktop_.errors(), c.messages) << c.name;
    EXPECT_EQ(session_->config_sys.iFailed, 1) << c.name;
    EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kConfigSys) << c.name;
    EXPECT_EQ(List("c"), (Lines{"CONFIG.SYS", "bin", "os2", "tmp"})) << c.name;
  }
  ::chmod(tree_.Host("c/CONFIG.SYS").c_str(), 0644);

  // A named CONFIG.SYS that is missing: its message, nothing written.
  ::setenv("VYX_CONFIG_SYS", "C:\\NONE.SYS", 1);
  // With iChange 1 a missing source gives one message for the run; with iChange 0 it gives one for
  // each of the four statements.
  EXPECT_EQ(Run(1, 0, "D:\\SAVE\\NEW.SYS"), kHeader);
  EXPECT_EQ(desktop_.errors(), Lines{"VYX V7.5c is unable to open C:\\NONE.SYS! Rc = 2"});
  EXPECT_EQ(Run(0, 0, "D:\\SAVE\\NEW.SYS"), kHeader);
  EXPECT_EQ(desktop_.errors(), (Lines{"VYX V7.5c is unable to open C:\\NONE.SYS! PATH will not be searched. Returncode is 2",
                                      "VYX V7.5c is unable to open C:\\NONE.SYS! LIBPATH will not be searched. Returncode is 2",
                                      "VYX V7.5c is unable to open C:\\NONE.SYS! DPATH will not be searched. Returncode is 2",
                                      "VYX V7.5c is unable to open C:\\NONE.SYS! HELP will not be searched. Returncode is 2"}));
  EXPECT_EQ(session_->config_sys.iFailed, 1);
  ::unsetenv("VYX_CONFIG_SYS");
  EXPECT_EQ(List("d/save"), Lines{"OLD.SYS"}) << "only the read-only case saved, and nothing new was written";
  EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS"), kConfigSys);
}

TEST_F(ConfigSysRunTest, ASourceThatIsNoRegularFileIsNotRead) {
  // A fifo must not hold the run, a device reads as an empty file: neither
  // may stand for CONFIG.SYS, nor be saved or replaced. A link to a regular
  // file is read as that file.
  ASSERT_EQ(::mkfifo(tree_.Host("c/PIPE.SYS").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", tree_.Host("c/NULL.SYS").c_str()), 0);
  ASSERT_EQ(::symlink("CONFIG.SYS", tree_.Host("c/LINK.SYS").c_str()), 0);
  tree_.MakeDir("c/DIR.SYS");
  for (const char* name : {"PIPE.SYS", "NULL.SYS", "DIR.SYS"}) {
    const std::string dos = std::string("C:\\") + name;
    ::setenv("VYX_CONFIG_SYS", dos.c_str(), 1);
    // With 0 the name is the new file, with 1 the save; the source is refused before either is
    // made, as the empty directory shows below.
    for (const int32_t overwrite : {0, 1}) {
      EXPECT_EQ(Run(1, overwrite, overwrite ? "D:\\SAVE\\OLD.SYS" : "D:\\SAVE\\NEW.SYS"), kHeader) << name;
      EXPECT_EQ(desktop_.errors(), Lines{dos + " is not a regular file: it is not read."}) << name;
      EXPECT_EQ(session_->config_sys.iFailed, 1) << name;
    }
    EXPECT_EQ(Run(0, 0, "D:\\SAVE\\NEW.SYS"), kHeader) << name;
    Lines messages;
    for (const char* statement : {"PATH", "LIBPATH", "DPATH", "HELP"}) {
      messages.push_back(dos + " is not a regular file! " + statement + " will not be searched.");
    }
    EXPECT_EQ(desktop_.errors(), messages) << name;
    EXPECT_EQ(session_->config_sys.iFailed, 1) << name;
  }
  EXPECT_EQ(List("d/save"), Lines{}) << "nothing saved, nothing written";
  struct stat st {};
  // lstat looks at the name itself without opening it: the fifo must still be there, not replaced
  // by a regular file.
  ASSERT_EQ(::lstat(tree_.Host("c/PIPE.SYS").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  ::setenv("VYX_CONFIG_SYS", "C:\\LINK.SYS", 1);
  EXPECT_EQ(Run(1, 0, "D:\\SAVE\\NEW.SYS"), Cat(kHeader, CheckLines(true)));
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(tree_.ReadFile("d/save/NEW.SYS"), kNewConfigSys);
  ::unsetenv("VYX_CONFIG_SYS");
}

TEST_F(ConfigSysRunTest, AFaultAtAnyStepOfAnOverwriteLeavesACompleteConfigSys) {
  // Each step of saving the old file (on D:) and of writing the new one
  // (on C:) fails in turn, as a full disk, a directory that takes no new
  // file, a failing flush or a failing rename would, whoever runs the test.
  const std::string save_dir = tree_.Host("d/save");
  const std::string config_dir = tree_.Host("c");
  struct Case {
    const char* name;
    WriteStep step;
    int err;
    bool on_save;  // the fault hits the save file, else the new CONFIG.SYS
    std::string message;
  };
  const std::string copy_failed = "Error while copying C:\\CONFIG.SYS to D:\\SAVE\\OLD.SYS. Returncode was %d. "
                                  "Config.sys maintenance stops. Do not choose the \"overwrite config.sys\" option "
                                  "and start again.";
  auto copy_message = [&](int rc) {
    std::string text = copy_failed;
    text.replace(text.find("%d"), 2, std::to_string(rc));
    return text;
  };
  // The rows pair an errno with the code expected in the message: EACCES gives 5 (words instead of
  // a number for the new file), ENOSPC 112, EIO 29, EROFS 19 and EXDEV 17. A failed save has one
  // text with the number filled in; the new file uses the texts for opening a file even when the
  // write, the flush or the rename failed.
  const Case cases[] = {
      {"save: directory takes no new file", WriteStep::CreateTemp, EACCES, true, copy_message(5)},
      {"save: disk full", WriteStep::Write, ENOSPC, true, copy_message(112)},
      {"save: flush fails", WriteStep::Sync, EIO, true, copy_message(29)},
      {"save: rename fails", WriteStep::Rename, EIO, true, copy_message(29)},
      {"new: directory takes no new file", WriteStep::CreateTemp, EACCES, false,
       "Can't open file C:\\CONFIG.SYS: \nacces denied."},
      {"new: read-only file system", WriteStep::CreateTemp, EROFS, false, "File Open Error: 19 File: C:\\CONFIG.SYS."},
      {"new: disk full", WriteStep::Write, ENOSPC, false, "File Open Error: 112 File: C:\\CONFIG.SYS."},
      {"new: flush fails", WriteStep::Sync, EIO, false, "File Open Error: 29 File: C:\\CONFIG.SYS."},
      {"new: rename fails", WriteStep::Rename, EXDEV, false, "File Open Error: 17 File: C:\\CONFIG.SYS."},
  };
  for (const Case& c : cases) {
    tree_.WriteFile("c/CONFIG.SYS", kConfigSys);
    // With an OLD.SYS left from the row before, the save would go to OLD.SYS.1 and the checks
    // below would look at the wrong file.
    std::filesystem::remove(tree_.Host("d/save/OLD.SYS"));
    int faults = 0;
    {
      ScopedWriteFault fault([&](WriteStep step, std::string_view path) {
        const std::string& dir = c.on_save ? save_dir : config_dir;
        // Saving and overwriting pass through the same steps, so the directory tells them apart.
        // For CreateTemp the prefix has no closing slash, so that the bare directory matches too;
        // for the other steps the path must lie below it.
        if (step != c.step || !std::string_view(path).starts_with(dir + (step == WriteStep::CreateTemp ? "" : "/"))) {
          return 0;
        }
        ++faults;
        return c.err;
      });
      Run(1, 1, "D:\\SAVE\\OLD.SYS");
    }
    // Exactly one hit shows that the step was reached and that the run did not try it again after
    // the failure.
    EXPECT_EQ(faults, 1) << c.name;
    EXPECT_EQ(desktop_.errors(), Lines{c.message}) << c.name;
    EXPECT_EQ(session_->config_sys.iFailed, 1) << c.name;
    EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kConfigSys) << c.name << ": the old CONFIG.SYS, byte for byte";
    EXPECT_EQ(List("c"), (Lines{"CONFIG.SYS", "bin", "os2", "tmp"})) << c.name << ": no temporary file left";
    // A fault in the save leaves no save at all; a fault in the new file comes after the save was
    // finished, so that one stays.
    if (c.on_save) {
      EXPECT_EQ(List("d/save"), Lines{}) << c.name << ": no partial save file";
    } else {
      EXPECT_EQ(tree_.ReadFile("d/save/OLD.SYS"), kConfigSys) << c.name << ": the save is complete";
    }
  }
  // The same run without faults installs the new file.
  Run(1, 1, "D:\\SAVE\\OLD.SYS");
  EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), kNewConfigSys);
}

TEST_F(ConfigSysRunTest, AFileSizeLimitStopsTheSaveAndKeepsConfigSys) {
  // A real full-disk failure: the file size limit cuts the save copy short.
  // The run goes on in a child so that this process keeps its limits.
  std::string big_config = kConfigSys;
  // The blanks and their line end put the file above 200 KiB, well past the 64 KiB limit set in
  // the child, so the copy must break off in the middle.
  big_config.insert(0, std::string(200 * 1024, ' ') + "\r\n");
  tree_.WriteFile("c/CONFIG.SYS", big_config);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
  // The child leaves through _exit, which skips the fixture's destructors and the test framework's
  // exit work, and passes its verdict back as the exit code.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RecordingDesktop desktop;
    SearchSession session;
    ConfigSysRequest& r = session.config_sys;
    r.iMaintenance = r.iChange = r.iOverwrite = 1;
    r.szFile = "D:\\SAVE\\OLD.SYS";
    r.statements = {"PATH"};
    SearchContext context;
    // ConfigSysRun is called directly, without StartSearch and its search thread, so the request
    // and the name of CONFIG.SYS have to be put into the context by hand.
    context.request = &r;
    context.config_sys_name = "C:\\CONFIG.SYS";
    ConfigSysRun(session, context);
    const auto errors = desktop.errors();
    ::_exit(errors.size() == 1 && errors[0].find("Returncode was 112.") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy failed with the disk-full code";
  EXPECT_EQ(tree_.ReadFile("c/CONFIG.SYS"), big_config);
  EXPECT_EQ(List("d/save"), Lines{});
}

TEST_F(ConfigSysRunTest, EnvironmentStatementsAreCheckedAndNeverOverwritten) {
  std::filesystem::remove(tree_.Host("c/CONFIG.SYS"));
  // Split as the shell splits it: the empty elements (the current
  // directory), "." and a relative one cannot be judged and stay.
  ::setenv("VYXT_CHECKED", (tree_.Host("c/bin") + ":" + tree_.Host("c/gone") + "::.:rel:").c_str(), 1);
  // A new file, and one that was readable by all: the copy of the
  // environment is the owner's alone either way.
  for (const bool existing : {false, true}) {
    std::filesystem::remove(tree_.Host("d/save/ENV.SYS"));
    if (existing) {
      tree_.WriteFile("d/save/ENV.SYS", "old");
      ::chmod(tree_.Host("d/save/ENV.SYS").c_str(), 0644);
    }
    desktop_.Clear();
    session_ = std::make_unique<SearchSession>();
    ConfigSysRequest& r = session_->config_sys;
    // Overwriting is asked for but has no effect here, as there is no CONFIG.SYS to replace:
    // szFile receives the new text instead of a save.
    r.iMaintenance = r.iChange = r.iOverwrite = 1;
    r.szFile = "D:\\SAVE\\ENV.SYS";
    r.statements = {"VYXT_CHECKED"};
    ASSERT_EQ(StartSearch(*session_), StartResult::Started);
    WaitForSearch(*session_);
    const Lines report = session_->output.LinesFrom(0);
    // This session has no fixed clock, so the header's times differ from run to run; just the last
    // six lines are compared.
    const Lines tail(report.end() - 6, report.end());
    EXPECT_EQ(tail, (Lines{"  No CONFIG.SYS file: the statements come from the environment.",
                           "  The environment is not changed; only the new file D:\\SAVE\\ENV.SYS is written.",
                           "  VYXT_CHECKED:", "-       Removed C:\\gone", "  VYXT_CHECKED:",
                           "  Checked. 1 path removed"}))
        << existing;
    EXPECT_TRUE(desktop_.errors().empty()) << existing;
    const std::string written = tree_.ReadFile("d/save/ENV.SYS");
    // The six elements are c/bin, c/gone, empty, ".", rel and empty, and the second is removed.
    // Host paths turn into DOS form and the colons into semicolons; the two empty elements remain
    // as ";;" and as the closing semicolon.
    EXPECT_NE(written.find("SET VYXT_CHECKED=C:\\bin;;.;rel;\r\n"), std::string::npos) << existing;
    struct stat st {};
    ASSERT_EQ(::stat(tree_.Host("d/save/ENV.SYS").c_str(), &st), 0);
    // The mode must come out as 0600 even when the file was there with 0644, so replacing it may
    // not keep the old permissions, unlike the overwrite of CONFIG.SYS.
    EXPECT_EQ(st.st_mode & 07777, 0600u) << existing << ": the environment's text is the owner's alone";
  }
  EXPECT_EQ(List("c"), (Lines{"bin", "os2", "tmp"})) << "no CONFIG.SYS made";
  ::unsetenv("VYXT_CHECKED");
}

// A free name is accepted without a question. An answer has to be queued before the call that
// asks; the two calls on an existing file put the same question twice and return false for No and
// true for Yes.
TEST_F(ConfigSysRunTest, ExistingSaveFileIsReplacedOnlyAfterYes) {
  EXPECT_TRUE(ConfirmSaveFile("D:\\SAVE\\NONE.SYS"));
  EXPECT_TRUE(desktop_.questions().empty());
  tree_.WriteFile("d/save/OLD.SYS", "x");
  const std::string question =
      "File D:\\SAVE\\OLD.SYS already exists. If you don't want to overwrite it, specify another one.";
  desktop_.QueueAnswer(Answer::No);
  EXPECT_FALSE(ConfirmSaveFile("D:\\SAVE\\OLD.SYS"));
  desktop_.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(ConfirmSaveFile("D:\\SAVE\\OLD.SYS"));
  EXPECT_EQ(desktop_.questions(), (Lines{question, question}));
}

}  // namespace
}  // namespace vyx
