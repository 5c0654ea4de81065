// The launchers end to end through a recording terminal: command files
// written from a real search over hostile file names and run by the batch
// runner in both styles, the command executor, Execute on a script, the
// editor at an occurrence's line, and the program starter's fallbacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commands/batch_writer.h"
#include "commands/editor_launch.h"
#include "commands/listed_file_removal.h"
#include "commands/open_entry.h"
#include "commands/program_starter.h"
#include "commands/runners.h"
#include "commands/tests/launch_fixture.h"
#include "platform/desktop_port.h"
#include "platform/resolve_beneath.h"
#include "platform/spawn.h"
#include "platform/tests/capture_output.h"
#include "platform/unique_fd.h"
#include "results/entry_formats.h"
#include "search/search_driver.h"

namespace vyx::testing {
namespace {

using Strings = std::vector<std::string>;

// Names a shell would read as commands, quotes, percents and a name that
// starts like an option: each must arrive as itself.
const Strings kHostileNames = {"a'$(touch PWNED).txt", "b`id`;rm x&\"c\".txt", "plain name.txt",
                               "100%1 %%.txt", "-rf.txt", "semi;colon & amp.txt", "x$(touch PWNED) $HOME.txt"};
// Names no DOS path can give exactly: left out of command files.
const Strings kUnnamable = {"back\\slash.txt", "new\nline.txt"};

// Adds to the launch fixture a directory C:\files full of difficult names, and helpers to search
// it, write a command file from the result and check that no part of a name ran as a command.
class LaunchersTest : public LaunchFixture {
 protected:
  LaunchersTest() {
    tree_.MakeDir("c/files");
    for (const std::string& name : kHostileNames) tree_.Write("c/files/" + name, "contents of " + name);
    for (const std::string& name : kUnnamable) tree_.Write("c/files/" + name, "x");
    // One hostile name contains ";rm x&". A shell that read it as text while in the root of C:
    // would delete this file, and ExpectNothingInjected would miss it.
    tree_.Write("c/x", "sentinel");
  }

  void Search() {
    session_.selection.drives = {'C'};
    session_.selection.path = "files";
    session_.state.pszDosPattern = "*";
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever the list holds.
    ASSERT_EQ(StartSearch(session_), StartResult::Started);
    WaitForSearch(session_);
  }

  // Looks in the tree's root, in C: and in C:\files, because a touch run from a file name would
  // leave PWNED in the working directory of the shell that ran it.
  void ExpectNothingInjected() {
    EXPECT_FALSE(tree_.Exists("PWNED"));
    EXPECT_FALSE(tree_.Exists("c/PWNED"));
    EXPECT_FALSE(tree_.Exists("c/files/PWNED"));
    EXPECT_EQ(tree_.Read("c/x"), "sentinel");
  }

  // Writes C:\<name>.CMD in the style from the found files: copy each to S:.
  void WriteCommandFile(int rexx, const char* name) {
    // The settings live in records_, so a test can read the written file's DOS name and host path
    // from records_.batch afterwards.
    BatchSettings& b = records_.batch;
    b.szCommand = "copy";
    b.szTemplate = "s:\\%S%";
    b.iRexx = rexx;
    b.szDirectory = "C:\\";
    b.szFileName = name;
    BuildFullPath(b, true);
    desktop_.Clear();
    ASSERT_EQ(WriteBatchFile(b, session_.output, session_.state.pszCmdMakerText.load()).rc, 0) << desktop_.errors().size();
  }

  // Finds an entry by its host path, since the position of a file in the list depends on the
  // search. The result is nullopt when the search did not list it.
  std::optional<std::size_t> IndexOf(std::string_view host) {
    for (std::size_t i = 0; i < session_.output.ItemCount(); ++i) {
      if (session_.output.HostPathOf(i) == host) return i;
    }
    return std::nullopt;
  }
};

// Takes one search through both styles: write the command file, run it in a terminal, then compare
// S: with the names that went in. The copies must match in number, name and contents, so a name
// that was split, expanded or dropped shows up.
TEST_F(LaunchersTest, CommandFilesFromASearchCopyEveryFileExactlyInBothStyles) {
  Search();
  for (const int rexx : {0, 1}) {
    SCOPED_TRACE(rexx ? "REXX style" : "REM style");
    // S: is emptied before each style, so that the files counted below come from this round and
    // not from the one before.
    for (const std::string& name : tree_.List("s")) std::filesystem::remove(tree_.Path("s/" + name));
    WriteCommandFile(rexx, rexx ? "REXXGEN" : "REMGEN");
    const BatchSettings& b = records_.batch;

    ASSERT_EQ(RunBatchFile(context_, b.szBatchFile, b.batch_host), 1);
    const std::optional<Session> run = WaitForSession();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->status, 0) << run->output;
    // Guards the reads of args[0] to args[3].
    ASSERT_GE(run->args.size(), 4u);
    EXPECT_EQ(run->args[0], "-T");
    // The title ends in a space because no arguments follow the file name: for the first round it
    // is "CMD.EXE / REMGEN.CMD ".
    EXPECT_EQ(run->args[1], std::string("CMD.EXE / ") + b.szFileName + ".CMD ");
    EXPECT_EQ(run->args[2], "-e");
    EXPECT_EQ(run->args[3], VYXCMD_PATH);

    // Equal counts also show that the two names in kUnnamable were not copied.
    EXPECT_EQ(tree_.List("s").size(), kHostileNames.size()) << run->output;
    for (const std::string& name : kHostileNames) EXPECT_EQ(tree_.Read("s/" + name), "contents of " + name) << name;
    EXPECT_NE(run->output.find("Type EXIT to return to VYX V7.4!"), std::string::npos);
    EXPECT_EQ(run->output.find("runs only under vyxcmd"), std::string::npos) << "the guard lets vyxcmd pass";
    ExpectNothingInjected();
    const std::string file = tree_.Read("c/" + b.szFileName + ".CMD");
    // Both left-out files are named in the command file itself. The backslash is shown as it is,
    // but the line break becomes a question mark, so the note stays on one line and the rest of
    // the name cannot turn into a line of its own.
    EXPECT_NE(file.find("Left out, no DOS path names this file exactly: C:\\files\\back\\slash.txt"),
              std::string::npos);
    EXPECT_NE(file.find("Left out, no DOS path names this file exactly: C:\\files\\new?line.txt"), std::string::npos);
  }
}

// The same command files under hosts that would read the names as shell
// text (a shell; REXX outside vyxcmd, whose commands go to the shell): each
// stops before its first command line and exits with a failure.
TEST_F(LaunchersTest, CommandFilesStopUnderAnyOtherHost) {
  Search();
  // Looked up once; without rexx its two rows are passed over and the shell rows still run.
  const bool have_rexx = FindOnPath("rexx").has_value();
  const struct {
    int rexx_style;
    const char* host;
    const char* says;  // "": the host stops on the guard line as a syntax error
  } cases[] = {
      {1, "rexx", "This command file runs only under vyxcmd, the command processor of VYX V7.5c, not under SYSTEM."},
      {1, "sh", ""},
      {0, "sh", "This command file runs only under vyxcmd, the command processor of VYX V7.5c, not in a shell."},
      {0, "bash", "This command file runs only under vyxcmd, the command processor of VYX V7.5c, not in a shell."},
      {0, "rexx", ""},
  };
  bool skipped = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rexx_style ? "REXX style" : "REM style") + " under " + c.host);
    if (std::string_view(c.host) == "rexx" && !have_rexx) {
      skipped = true;
      continue;
    }
    // A GEN.CMD left by the previous row would bring up the overwrite question, and with no Yes
    // queued the write would not go through. Removing a file that is not there is no error.
    std::filesystem::remove(C("GEN.CMD"));
    std::filesystem::remove(C("PWNED"));  // a failed case's, so that each case shows its own
    WriteCommandFile(c.rexx_style, "GEN");
    // Runs in the root of C:, where the sentinel x lies and where a touch from a file name would
    // leave PWNED.
    const CapturedRun run = CaptureOutput({c.host, C("GEN.CMD")}, C(""));
    EXPECT_GT(run.status, 0) << run.out;
    if (*c.says != '\0') {
      // The whole output is compared, so the guard's message must be the only thing printed. The
      // rows with an empty text check just the exit status and the untouched tree, since a syntax
      // error reads differently from host to host.
      EXPECT_EQ(run.out, std::string(c.says) + "\n");
    }
    EXPECT_TRUE(tree_.List("s").empty()) << "no command ran";
    ExpectNothingInjected();
  }
  // Reported only at the end, because GTEST_SKIP returns from the test and would cut off the
  // remaining rows.
  if (skipped) GTEST_SKIP() << "no rexx (Regina REXX) on this machine: the REXX host cases did not run";
}

// The selected entry becomes the command's first operand and the typed text its second. The name
// chosen holds backquotes, a semicolon, an ampersand and double quotes, so it arrives whole only
// if no shell ever parses it.
TEST_F(LaunchersTest, CommandExecutorCopiesTheSelectedEntryToTheSecondOperand) {
  Search();
  const std::string host = C("files/b`id`;rm x&\"c\".txt");
  const std::optional<std::size_t> index = IndexOf(host);
  ASSERT_TRUE(index);
  CommandExecRecord& e = records_.exec;
  e.command = "copy";
  // The record takes both the entry's line as listed and its host path.
  e.entry = *session_.output.Line(*index);
  e.entry_host = host;
  e.operand = "S:\\copied.txt";
  ASSERT_EQ(ExecuteCommand(context_, e), 1);
  const std::optional<Session> run = WaitForSession();
  ASSERT_TRUE(run);
  EXPECT_EQ(tree_.Read("s/copied.txt"), "contents of b`id`;rm x&\"c\".txt") << run->output;
  // The session shows the command line it runs: the entry is put in quotes, and the quotes inside
  // the name stay as they are.
  EXPECT_NE(run->output.find("copy \"C:\\files\\b`id`;rm x&\"c\".txt\" S:\\copied.txt"), std::string::npos)
      << run->output;
  ExpectNothingInjected();

  e.command.clear();
  EXPECT_EQ(ExecuteCommand(context_, e), 0);
  EXPECT_EQ(desktop_.errors().back(), "Please enter a valid DOS command!");
  // The first session has been collected, so this looks for a second one: an empty command is
  // refused before a terminal starts.
  EXPECT_FALSE(TerminalStarted());
}

TEST_F(LaunchersTest, ExecuteOnAScriptStartsItWithTheTypedArguments) {
  tree_.MakeDir("c/bin");
  tree_.Write("c/bin/tool", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + tree_.Path("s/args") +
                                "\"\n",
              0755);
  session_.output.AppendFileLine("C:\\bin\\tool", C("bin/tool"));
  ProgramStartRecord typed;
  // Covers four kinds of argument: a plain word, a quoted pair that stays together without its
  // quotes, a DOS path that reaches the script as the host path, and a text in single quotes that
  // arrives unexpanded with those quotes still on.
  typed.szArguments = "one \"two three\" C:\\files '$(id)'";
  ui_.program_arguments = typed;
  OpenEntry(context_, 0, OpenHow::Execute);
  const std::optional<Session> run = WaitForSession();
  ASSERT_TRUE(run);
  EXPECT_EQ(tree_.Read("s/args"), "one\ntwo three\n" + C("files") + "\n'$(id)'\n") << run->output;
  // The title carries the arguments as typed, before quotes are removed or paths translated.
  EXPECT_EQ(run->args[1], "tool / " + typed.szArguments);
  EXPECT_EQ(ui_.asked, Strings{"arguments: C:\\bin\\tool"});
  EXPECT_EQ(ui_.environment_allowed, std::vector<bool>{true});
  // What was typed for this start is not left in the shared record, where the next start would
  // find it.
  EXPECT_TRUE(records_.start.szArguments.empty());

  // Without arguments the title says so.
  ui_.program_arguments = ProgramStartRecord{};
  OpenEntry(context_, 0, OpenHow::Execute);
  const std::optional<Session> bare = WaitForSession();
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->args[1], "tool / NO ARGS SUPPLIED");

  // Cancel in the arguments dialog starts nothing.
  ui_.program_arguments.reset();
  OpenEntry(context_, 0, OpenHow::Execute);
  EXPECT_EQ(desktop_.errors().back(), "You selected cancel. Programm C:\\bin\\tool will not be started.");
  EXPECT_FALSE(TerminalStarted());
}

// Enter below a file line works in two steps. The first call takes the line number and the search
// text from the occurrence and posts an Enter for the file's own line; the second call, made here
// by hand, starts the editor with them.
TEST_F(LaunchersTest, EnterOnAnOccurrenceOpensTheEditorAtItsLine) {
  tree_.Write("bin/vim", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + tree_.Path("s/editor") +
                             "\"\n",
              0755);
  ScopedEnv visual("VISUAL", tree_.Path("bin/vim"));
  session_.state.iSearchFilesGlobal = 1;
  session_.output.AppendFileLine("C:\\files\\plain name.txt", C("files/plain name.txt"));
  session_.output.AppendOutputLine("found");
  // The list is now: 0 the file, 1 "found", 2 this occurrence line with line number 12, 3 the
  // found text, 4 the count. Enter on 3 must therefore go back one line for the number and three
  // for the file.
  session_.output.AppendOutputLine(OccurrenceLine(12, 40));
  session_.output.AppendOutputLine("=>  3  8 the found line ");
  session_.output.AppendOutputLine("1 Occurence  found");
  OpenEntry(context_, 3, OpenHow::Enter);
  ASSERT_EQ(ui_.posted, std::vector<std::size_t>{0});
  EXPECT_EQ(session_.output.Selected(), 3u);
  EXPECT_EQ(records_.editor.lLine, 12);
  // The lead "=>  3  8 " and the trailing space are not part of the search text.
  EXPECT_EQ(records_.editor.szSearchText, "the found line");
  OpenEntry(context_, 0, OpenHow::Enter);  // the posted Enter
  const std::optional<Session> run = WaitForSession();
  ASSERT_TRUE(run);
  EXPECT_EQ(tree_.Read("s/editor"), "+12\n" + C("files/plain name.txt") + "\n");
  EXPECT_EQ(run->args[1], "EPM.EXE / plain name.txt");
  EXPECT_EQ(records_.editor.sLineKnown, 0);
}

TEST_F(LaunchersTest, TheProfilesEditorGetsItsInvocation) {
  tree_.MakeDir("c/ed");
  tree_.Write("c/ed/myedit", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                 tree_.Path("s/editor") + "\"\n",
              0755);
  profile_->Write("VYX.0", "EditorName", "myedit");
  profile_->Write("VYX.0", "EditorPath", "C:\\ed");
  // The placeholders are filled in after the text is split into arguments: the quoted group stays
  // one argument even though the found text brings spaces and quotes of its own. The stub records
  // the file, -l, 7 and then the whole -s text.
  profile_->Write("VYX.0", "EditorInvokation", "-l %LINE% \"-s %SEARCHSTRING%\"");
  session_.output.AppendFileLine("C:\\files\\plain name.txt", C("files/plain name.txt"));
  session_.output.AppendOutputLine(OccurrenceLine(7, 0));
  session_.output.AppendOutputLine("=>  3  8 a \"quoted\" $(text) ");
  // Edit is called on the file line itself, and the line number and search text still come from
  // the occurrence listed below it.
  OpenEntry(context_, 0, OpenHow::Edit);
  const std::optional<Session> run = WaitForSession();
  ASSERT_TRUE(run);
  EXPECT_EQ(tree_.Read("s/editor"), C("files/plain name.txt") + "\n-l\n7\n-s a \"quoted\" $(text)\n");
  EXPECT_EQ(run->args[1], "MYEDIT / plain name.txt");
}

TEST_F(LaunchersTest, ResultCommandFilesAskForArgumentsOrAChoice) {
  tree_.Write("c/files/RUN.CMD", "echo args %1 %2\r\n");
  session_.output.AppendFileLine("C:\\files\\RUN.CMD", C("files/RUN.CMD"));
  // Choice 2 leads on to the arguments dialog, so two dialogs are recorded for a single Enter.
  // Choice 0, used at the end of this test, starts nothing.
  ui_.batch_choice = 2;
  ui_.batch_arguments = "first second";
  OpenEntry(context_, 0, OpenHow::Enter);
  EXPECT_EQ(ui_.asked, (Strings{"choice: C:\\files\\RUN.CMD", "batch arguments: C:\\files\\RUN.CMD"}));
  const std::optional<Session> run = WaitForSession();
  ASSERT_TRUE(run);
  // The line break in front makes this match the printed line and not the command line "echo args
  // ...", in which the same words follow "echo ".
  EXPECT_NE(run->output.find("\nargs first second\n"), std::string::npos) << run->output;
  EXPECT_EQ(run->args[1], "CMD.EXE / RUN.CMD first second ");

  ui_.batch_arguments.reset();
  OpenEntry(context_, 0, OpenHow::Execute);
  EXPECT_EQ(desktop_.errors().back(), "You canceled running the .CMD batch file.");

  // A .BAT file runs in a COMMAND.COM session: "/K ", the file, its arguments.
  tree_.Write("c/files/OLD.BAT", "echo bat %1\r\n");
  session_.output.AppendFileLine("C:\\files\\OLD.BAT", C("files/OLD.BAT"));
  ui_.batch_arguments = "x";
  OpenEntry(context_, 1, OpenHow::Execute);
  const std::optional<Session> bat = WaitForSession();
  ASSERT_TRUE(bat);
  EXPECT_NE(bat->output.find("\nbat x\n"), std::string::npos) << bat->output;
  EXPECT_EQ(bat->args[1], "COMMAND.COM / OLD.BAT x");
  ui_.batch_choice = 0;
  OpenEntry(context_, 0, OpenHow::Enter);
  EXPECT_FALSE(TerminalStarted());
}

TEST_F(LaunchersTest, DocumentsGoToTheDesktopAndTextFilesToTheEditor) {
  tree_.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + tree_.Path("s/opened") + "\"\n", 0755);
  tree_.Write("bin/vim", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + tree_.Path("s/editor") + "\"\n", 0755);
  // Puts the stubs ahead of the machine's own xdg-open, while the system directories stay
  // reachable for the tools the scripts use.
  ScopedEnv path("PATH", tree_.Path("bin") + ":/usr/bin:/bin");
  ScopedEnv visual("VISUAL", tree_.Path("bin/vim"));
  tree_.Write("c/files/NOTES.DOC", "doc");
  tree_.Write("c/files/README.TXT", "txt");
  session_.output.AppendFileLine("C:\\files\\NOTES.DOC", C("files/NOTES.DOC"));
  session_.output.AppendFileLine("C:\\files\\README.TXT", C("files/README.TXT"));
  OpenEntry(context_, 0, OpenHow::Enter);
  // Read without waiting, so the test relies on the xdg-open stub having ended when OpenEntry
  // returns. No terminal takes part, so there is no session to wait for either.
  EXPECT_EQ(tree_.Read("s/opened"), C("files/NOTES.DOC") + "\n");
  EXPECT_FALSE(TerminalStarted());
  OpenEntry(context_, 1, OpenHow::Enter);
  ASSERT_TRUE(WaitForSession());
  EXPECT_EQ(tree_.Read("s/editor"), C("files/README.TXT") + "\n");
  // When the desktop cannot open a document, the editor gets it.
  tree_.Write("bin/xdg-open", "#!/bin/sh\nexit 3\n", 0755);
  OpenEntry(context_, 0, OpenHow::Enter);
  ASSERT_TRUE(WaitForSession());
  EXPECT_EQ(tree_.Read("s/editor"), C("files/NOTES.DOC") + "\n");
}

#ifdef VYX_WINDOW_PROBE
TEST_F(LaunchersTest, AWindowProgramStartsDirectlyWithoutTheArgumentsDialog) {
  // The probe's host path is given directly and need not lie below C:; the DOS name is just what
  // the list shows.
  session_.output.AppendFileLine("C:\\probe", VYX_WINDOW_PROBE);
  OpenEntry(context_, 0, OpenHow::Execute);
  EXPECT_TRUE(ui_.asked.empty());
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(records_.start.lAppType, 3u);
  EXPECT_FALSE(TerminalStarted());
}
#endif

TEST_F(LaunchersTest, WindowsProgramsNeedTheLoader) {
  // The file starts with MZ and has no execute permission, so it cannot be started as a native
  // program and has to go through the loader.
  tree_.Write("c/files/SETUP.EXE", "MZ\x90\x00", 0644);
  session_.output.AppendFileLine("C:\\files\\SETUP.EXE", C("files/SETUP.EXE"));
  {
    // The only directory on PATH does not exist, so no loader can be found. The scope ends before
    // the stub is put on PATH for the second half.
    ScopedEnv path("PATH", tree_.Path("none"));
    OpenEntry(context_, 0, OpenHow::Enter);
    ASSERT_FALSE(desktop_.errors().empty());
    EXPECT_TRUE(desktop_.errors().back().starts_with("Can't retrieve WINOS2.COMsearching"));
    EXPECT_TRUE(ui_.asked.empty());  // a Windows program gets no arguments dialog
  }
  // The stub writes its arguments aside and renames them into place: the
  // file appears only with its whole content.
  tree_.Write("bin/wine",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + tree_.Path("s/wine.tmp") + "\" && mv \"" +
                  tree_.Path("s/wine.tmp") + "\" \"" + tree_.Path("s/wine") + "\"\n",
              0755);
  ScopedEnv path("PATH", tree_.Path("bin") + ":/usr/bin:/bin");
  desktop_.Clear();
  OpenEntry(context_, 0, OpenHow::Enter);
  // The loader runs without the recording terminal, so WaitForSession would see nothing. This
  // polls for the stub's file instead, at most 1500 times 20 ms, which is 30 seconds.
  for (int i = 0; i < 1500 && !tree_.Exists("s/wine"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(tree_.Read("s/wine"), C("files/SETUP.EXE") + "\n");
  EXPECT_TRUE(desktop_.errors().empty());
  EXPECT_EQ(records_.start.lAppType, 0x1000u);
}

// The file has no MZ at its start, no execute permission, and the xdg-open stub fails, so the type
// dialog is what remains. Without a choice nothing is started; with one, a terminal session runs
// even though the file itself cannot.
TEST_F(LaunchersTest, AFileNoWayCanStartAsksForTheProgramType) {
  tree_.Write("c/files/DATA.EXE", "not a program", 0644);
  tree_.Write("bin/xdg-open", "#!/bin/sh\nexit 4\n", 0755);
  ScopedEnv path("PATH", tree_.Path("bin") + ":/usr/bin:/bin");
  session_.output.AppendFileLine("C:\\files\\DATA.EXE", C("files/DATA.EXE"));
  OpenEntry(context_, 0, OpenHow::Enter);
  EXPECT_EQ(ui_.asked, Strings{"type: C:\\files\\DATA.EXE"});
  EXPECT_EQ(desktop_.errors().back(), "You didn't specify a program type. Programm C:\\files\\DATA.EXE will not be started.");
  ui_.program_type = ProgramTypeChoice{2, 2};
  OpenEntry(context_, 0, OpenHow::Enter);
  const std::optional<Session> run = WaitForSession();  // in a terminal now; the file itself cannot run
  ASSERT_TRUE(run);
  EXPECT_EQ(records_.type_choice.session_type, 2);
}

TEST_F(LaunchersTest, DeleteRemovesOnlyTheFileNeverALinksTarget) {
  tree_.Write("c/files/target.txt", "keep");
  tree_.Symlink(C("files/target.txt"), "c/files/link.txt");
  tree_.Write("c/files/ro.txt", "read only", 0444);
  session_.output.AppendFileLine("C:\\files\\link.txt", C("files/link.txt"));
  // A detail line that belongs to the entry above it; it must leave the list together with that
  // entry.
  session_.output.AppendOutputLine("  Last Write:  1.1.2024");
  session_.output.AppendFileLine("C:\\files\\ro.txt", C("files/ro.txt"));
  desktop_.QueueAnswer(Answer::Cancel);
  EXPECT_EQ(DeleteEntryFile(context_, 0), 0);
  EXPECT_TRUE(tree_.Exists("c/files/link.txt"));
  desktop_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(DeleteEntryFile(context_, 0), 1);
  EXPECT_FALSE(tree_.Exists("c/files/link.txt"));
  EXPECT_EQ(tree_.Read("c/files/target.txt"), "keep");
  // The link's entry and its detail line are gone, so ro.txt has moved up to index 0, which is why
  // the next delete uses 0 again.
  EXPECT_EQ(session_.output.LinesFrom(0), Strings{"C:\\files\\ro.txt"});
  EXPECT_EQ(desktop_.questions(), (Strings{"Ok to delete File C:\\files\\link.txt?", "Ok to delete File C:\\files\\link.txt?"}));
  desktop_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(DeleteEntryFile(context_, 0), 1);
  EXPECT_FALSE(tree_.Exists("c/files/ro.txt"));
  EXPECT_EQ(session_.output.ItemCount(), 0u);
  EXPECT_TRUE(desktop_.errors().empty());
}

// What happens to the tree while the question is open (or before it),
// and what must be left. The listed file is C:\files\p\victim.txt; a file
// of the same name lies outside the drive.
TEST_F(LaunchersTest, DeleteActsOnlyOnTheListedFileWhateverChangesAroundIt) {
  // Both files are called victim.txt but hold different text, so a delete that followed a swapped
  // link would show as a missing or changed outside file.
  const std::string outside = tree_.Path("outside/victim.txt");
  const std::string victim = C("files/p/victim.txt");
  auto link_parent_out = [&] { tree_.Symlink(tree_.Path("outside"), "c/files/p"); };
  const struct {
    const char* name;
    std::function<void()> before;    // before the delete command
    std::function<void()> meanwhile;  // while the question is open
    std::string error;                // "" when the listed file goes
    std::vector<std::string> kept;    // what must still be there (below the tree)
  } cases[] = {
      {"nothing changes: the file goes", {}, {}, "", {"outside/victim.txt"}},
      {"the parent put aside and a link out put in its place",
       {},
       [&] {
         std::filesystem::rename(C("files/p"), C("files/p.old"));
         link_parent_out();
       },
       "Can't delete file C:\\files\\p\\victim.txt! DosDelete Error 3.",
       {"outside/victim.txt", "c/files/p.old/victim.txt"}},
      {"the parent removed and a link out put in its place",
       {},
       [&] {
         std::filesystem::remove_all(C("files/p"));
         link_parent_out();
       },
       "Can't delete file C:\\files\\p\\victim.txt! DosDelete Error 3.", {"outside/victim.txt"}},
      {"the parent already a link out before the question",
       [&] {
         std::filesystem::remove_all(C("files/p"));
         link_parent_out();
       },
       {}, "Can't delete file C:\\files\\p\\victim.txt! DosDelete Error 3.", {"outside/victim.txt"}},
      {"the file replaced by a link to the outside file",
       {},
       [&] {
         std::filesystem::remove(victim);
         tree_.Symlink(outside, "c/files/p/victim.txt");
       },
       "Can't delete file C:\\files\\p\\victim.txt! DosDelete Error 2.",
       {"outside/victim.txt", "c/files/p/victim.txt"}},
      {"the file replaced by another name of the outside file",
       {},
       [&] {
         std::filesystem::remove(victim);
         std::filesystem::create_hard_link(outside, victim);
       },
       "Can't delete file C:\\files\\p\\victim.txt! DosDelete Error 2.",
       {"outside/victim.txt", "c/files/p/victim.txt"}},
  };
  // The rows run once for each way of looking up a path, as both must refuse in the same cases
  // with the same error numbers: 3 when the directory on the way was swapped, 2 when the file
  // itself was.
  for (const bool name_by_name : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(name_by_name ? "looked up name by name" : "looked up at once where the kernel can");
      SetComponentWalkForTests(name_by_name);
      // Both trees are built anew, since the row before may have left a link or a renamed
      // directory. remove_all deletes a symbolic link itself and does not go into its target.
      std::filesystem::remove_all(tree_.Path("outside"));
      std::filesystem::remove_all(C("files"));
      tree_.MakeDir("outside");
      tree_.MakeDir("c/files/p");
      tree_.Write("outside/victim.txt", "outside");
      tree_.Write("c/files/p/victim.txt", "listed");
      session_.output.Clear();
      session_.output.AppendFileLine("C:\\files\\p\\victim.txt", victim);
      desktop_.Clear();
      if (c.before) c.before();
      // The change runs while DeleteEntryFile waits for the answer, after it has begun and before
      // the Ok reaches it. A check made only before the question would miss it.
      desktop_.OnAsk([&c](std::string_view) {
        if (c.meanwhile) c.meanwhile();
      });
      desktop_.QueueAnswer(Answer::Ok);
      EXPECT_EQ(DeleteEntryFile(context_, 0), c.error.empty() ? 1 : 0);
      // The handler refers to the table in this test body, while desktop_ belongs to the fixture
      // and outlives it.
      desktop_.OnAsk(nullptr);
      EXPECT_EQ(desktop_.questions(), Strings{"Ok to delete File C:\\files\\p\\victim.txt?"});
      EXPECT_EQ(desktop_.errors(), c.error.empty() ? Strings{} : Strings{c.error});
      EXPECT_EQ(session_.output.ItemCount(), c.error.empty() ? 0u : 1u);
      // After a refusal something must still answer to this path: with a swapped parent it is the
      // outside file seen through the link, otherwise the link or the second name put in the
      // file's place.
      EXPECT_EQ(tree_.Exists("c/files/p/victim.txt"), !c.error.empty());
      for (const std::string& kept : c.kept) EXPECT_TRUE(tree_.Exists(kept)) << kept;
      EXPECT_EQ(tree_.Read("outside/victim.txt"), "outside");
    }
  }
  // The switch is set outside this fixture and would otherwise carry over to the tests that
  // follow.
  SetComponentWalkForTests(false);
}

// An immutable file refuses to go; the delete takes the flag away and tries
// once more, but never on a file with another name elsewhere.
TEST_F(LaunchersTest, DeleteLiftsTheImmutableFlagOfAFileWithOneNameOnly) {
  // Gives 0 both when no flag is set and when the flags cannot be read, so only a bit found set
  // proves anything.
  auto flags_of = [&](const std::string& rel) {
    const UniqueFd fd(open(tree_.Path(rel).c_str(), O_RDONLY | O_CLOEXEC));
    int flags = 0;
    return fd && ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) == 0 ? flags : 0;
  };
  auto set_immutable = [&](const std::string& rel, bool on) {
    const UniqueFd fd(open(tree_.Path(rel).c_str(), O_RDONLY | O_CLOEXEC));
    // The present flags are read first, so that just the immutable bit changes and the others are
    // written back as they were.
    int flags = flags_of(rel);
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return fd && ioctl(fd.get(), FS_IOC_SETFLAGS, &flags) == 0;
  };
  tree_.Write("c/files/one.txt", "one");
  tree_.Write("c/files/two.txt", "two");
  // Gives two.txt a second name outside the drive. The flag belongs to the file and not to a name,
  // so lifting it through one name would lift it for the other too.
  std::filesystem::create_hard_link(C("files/two.txt"), tree_.Path("elsewhere.txt"));
  // Setting the flag needs a special right and a file system that supports it. This first attempt
  // finds out, before anything has been made immutable, whether the test can run.
  if (!set_immutable("c/files/one.txt", true)) GTEST_SKIP() << "no right to set the immutable flag here";
  ASSERT_TRUE(set_immutable("c/files/two.txt", true));
  session_.output.AppendFileLine("C:\\files\\one.txt", C("files/one.txt"));
  session_.output.AppendFileLine("C:\\files\\two.txt", C("files/two.txt"));
  desktop_.QueueAnswer(Answer::Ok);
  desktop_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(DeleteEntryFile(context_, 0), 1);
  EXPECT_FALSE(tree_.Exists("c/files/one.txt"));
  // Index 0 is two.txt now, since the entry of one.txt left the list with its file.
  EXPECT_EQ(DeleteEntryFile(context_, 0), 0);
  EXPECT_TRUE(tree_.Exists("c/files/two.txt"));
  // The refusal must leave the file as it was, with its flag still set.
  EXPECT_NE(flags_of("c/files/two.txt") & FS_IMMUTABLE_FL, 0);
  EXPECT_EQ(desktop_.errors(), Strings{"Can't delete file C:\\files\\two.txt! DosDelete Error 5."});
  for (const char* rel : {"c/files/one.txt", "c/files/two.txt"}) {
    if (tree_.Exists(rel)) set_immutable(rel, false);  // so that the tree can go
  }
}

// The line reads like a path that exists on C:, yet deleting and editing go by the host path kept
// with an entry and do not work one out from the text. Both must report this and leave the file
// alone.
TEST_F(LaunchersTest, AnEntryWithoutAKnownFileIsNeverActedOn) {
  tree_.Write("c/files/real.txt", "x");
  session_.output.AppendOutputLine("C:\\files\\real.txt");  // no host path kept beside it
  desktop_.QueueAnswer(Answer::Ok);
  EXPECT_EQ(DeleteEntryFile(context_, 0), 0);
  EXPECT_TRUE(tree_.Exists("c/files/real.txt"));
  OpenEntry(context_, 0, OpenHow::Edit);
  EXPECT_EQ(desktop_.errors(), (Strings{"C:\\files\\real.txt is not a file found by the last search. Nothing was done.",
                                        "C:\\files\\real.txt is not a file found by the last search. Nothing was done."}));
  EXPECT_FALSE(TerminalStarted());
}

TEST_F(LaunchersTest, TheBatchRunnerNeedsAFile) {
  EXPECT_EQ(RunBatchFile(context_, "", ""), 0);
  EXPECT_EQ(EditBatchFile(context_, "", ""), 0);
  EXPECT_EQ(desktop_.errors(), (Strings{"No batch file to run", "No batch file to edit"}));
  // Names a command processor that does not exist, so the start fails even though a file is given;
  // the message speaks of CMD.EXE, the name the user knows.
  ScopedEnv cmd("VYX_CMD", tree_.Path("missing/vyxcmd"));
  EXPECT_EQ(RunBatchFile(context_, "C:\\X.CMD", C("X.CMD")), 0);
  EXPECT_EQ(desktop_.errors().back(), "DosStartSession error. Make sure CMD.EXE is included in your path.");
}

}  // namespace
}  // namespace vyx::testing
