/*
 * Answers the launchers' dialogs from preset values and collects what a terminal session left
 * behind. The constructor maps scratch directories to drives and points VYX_TERMINAL at a shell
 * script that writes numbered files into the log directory: n.args before the command, n.out while
 * it runs, n.done once it has ended. WaitForSession and TerminalStarted look for number
 * sessions_seen_ + 1, so a test must collect one session before it looks for the next.
 */
#include "commands/tests/launch_fixture.h"

#include <chrono>
#include <thread>

#include "settings/national.h"

namespace vyx::testing {

bool ScriptedUi::AskProgramArguments(ProgramStartRecord& record, std::string_view program, bool environment) {
  asked.push_back("arguments: " + std::string(program));
  environment_allowed.push_back(environment);
  // On Cancel the record stays as the caller passed it.
  if (!program_arguments) return false;
  record.szArguments = program_arguments->szArguments;
  record.szEnvSettings = program_arguments->szEnvSettings;
  record.szWorkDir = program_arguments->szWorkDir;
  return true;
}

std::optional<ProgramTypeChoice> ScriptedUi::AskProgramType(std::string_view program) {
  asked.push_back("type: " + std::string(program));
  return program_type;
}

std::optional<std::string> ScriptedUi::AskBatchArguments(std::string_view file) {
  asked.push_back("batch arguments: " + std::string(file));
  return batch_arguments;
}

int ScriptedUi::AskBatchChoice(std::string_view file) {
  asked.push_back("choice: " + std::string(file));
  return batch_choice;
}

namespace {

// Records its arguments (NUL-separated), then runs what follows "-e" with
// an empty standard input; the exit status last, as the sign it ended.
constexpr const char* kRecordingTerminal =
    "#!/bin/sh\n"
    "log=\"$VYX_TEST_LOG\"\n"
    "n=$(ls \"$log\" | grep -c '\\.args$')\n"
    "n=$((n + 1))\n"
    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$log/$n.args\"\n"
    "while [ $# -gt 0 ] && [ \"$1\" != \"-e\" ]; do shift; done\n"
    "shift\n"
    "\"$@\" < /dev/null > \"$log/$n.out\" 2>&1\n"
    "echo $? > \"$log/$n.tmp\" && mv \"$log/$n.tmp\" \"$log/$n.done\"\n";

std::vector<std::string> SplitNul(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // A part counts only when a NUL ends it, so an empty argument is kept and text behind the last
  // NUL is dropped.
  for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  return parts;
}

}  // namespace

LaunchFixture::LaunchFixture()
    : profile_(std::make_unique<Profile>(tree_.Path("VYX.INI"))),
      context_{session_, *profile_, tools_, records_, ui_} {
  LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
  for (const char* dir : {"c", "s", "log", "bin"}) tree_.MakeDir(dir);
  tree_.Write("bin/terminal", kRecordingTerminal, 0755);
  drives_.emplace("C=" + tree_.Path("c") + ";S=" + tree_.Path("s"));
  terminal_env_.emplace("VYX_TERMINAL", tree_.Path("bin/terminal"));
  cmd_env_.emplace("VYX_CMD", VYXCMD_PATH);
  log_env_.emplace("VYX_TEST_LOG", tree_.Path("log"));
  // No editor from the tester's own environment may decide what a test starts; a test that wants
  // one sets VISUAL itself.
  visual_env_.emplace("VISUAL", std::nullopt);
  editor_env_.emplace("EDITOR", std::nullopt);
}

bool LaunchFixture::TerminalStarted() const {
  return tree_.Exists("log/" + std::to_string(sessions_seen_ + 1) + ".args");
}

std::optional<Session> LaunchFixture::WaitForSession() {
  const std::string n = std::to_string(sessions_seen_ + 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The script writes the status to n.tmp and renames it to n.done, so once n.done exists, the
  // status is complete and n.args and n.out are finished.
  while (!tree_.Exists("log/" + n + ".done")) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Counted only after a session has ended; after a timeout the next call waits for the same
  // number again.
  ++sessions_seen_;
  Session session;
  session.args = SplitNul(tree_.Read("log/" + n + ".args"));
  session.output = tree_.Read("log/" + n + ".out");
  session.status = std::stoi(tree_.Read("log/" + n + ".done"));
  return session;
}

}  // namespace vyx::testing
