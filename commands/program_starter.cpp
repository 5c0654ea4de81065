/*
 * Turns one start request into a running process. StartProgram wraps the request in a Start
 * object; its Run settles kind, mode, title and arguments, and StartSession then fills the spawn
 * options and tries the ways of starting in turn until one works. The steps share mode_, title_,
 * params_ and options_ as well as the start record of the command context, which Run reads, fills
 * and finally empties. The order matters: the options must be ready before the first spawn, and
 * the mode must be settled before the arguments dialog and the working directory, which both
 * depend on it.
 */
#include "commands/program_starter.h"

#include <sys/stat.h>

#include <cerrno>

#include "maintenance/directory_checks.h"
#include "platform/case_lookup.h"
#include "platform/command_line.h"
#include "platform/current_dir.h"
#include "platform/desktop_open.h"
#include "platform/errors.h"
#include "platform/host_path.h"
#include "platform/host_programs.h"
#include "platform/paths.h"
#include "platform/program_kind.h"
#include "platform/session_protocol.h"
#include "platform/spawn.h"
#include "platform/terminal.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

enum class Way { Direct, Terminal, None };

// The DOS test comes before the type bits are looked at, so a DOS kind ends as None whatever those
// bits say.
Way WayForKind(uint32_t kind) {
  if (IsDosKind(kind)) return Way::None;  // no DOS machine here
  switch (kind & kAppTypeMask) {
    case kAppWindowApi: return Way::Direct;
    case kAppNotWindowCompat:
    case kAppWindowCompat: return Way::Terminal;
    default: return Way::None;  // no program this host can start
  }
}

// The session type comes from the user's answer in AskProgramType, the last resort of
// StartSession. Types 1 and 2 get a terminal window, 3 starts directly.
Way WayForSessionType(int32_t session_type) {
  switch (session_type) {
    case 1:
    case 2: return Way::Terminal;
    case 3: return Way::Direct;
    default: return Way::None;  // DOS sessions
  }
}

// stat follows symbolic links, so a link to a directory counts; a path that can't be read counts
// as no directory.
bool IsDirectory(const std::string& host) {
  struct stat st{};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One start attempt of a program with everything it needs.
class Start {
 public:
  Start(CommandContext& c, const ProgramRef& program, std::string title, SessionText params, int mode)
      : c_(c), p_(program), title_(std::move(title)), params_(std::move(params)), mode_(mode) {}

  int Run();

 private:
  std::vector<std::string> ProgramArgv() const {
    // A vector made by the caller wins and params_ is then ignored. Otherwise the parameter text
    // is split with the host paths passed beside it in mark order.
    if (!p_.argv.empty()) return p_.argv;
    std::vector<std::string> argv{p_.host};
    for (std::string& arg : HostArguments(params_.text, params_.Hosts())) argv.push_back(std::move(arg));
    return argv;
  }

  // The command a terminal runs: the stand-in with the parameter text, the
  // program itself (mode 4: the window closes with it), or the stand-in
  // running the program and then prompting (the window stays open).
  std::vector<std::string> TerminalArgv() const {
    const std::string processor = CommandProcessorProgram();
    std::vector<std::string> argv{processor};
    // Each operand becomes three words (option, shown text, host path) in mark order, and the
    // parameter text follows the end-of-options word as one single argument.
    if (p_.processor) {
      for (const SessionOperand& operand : params_.operands) {
        argv.insert(argv.end(), {std::string(kSessionOperandOption), operand.shown, operand.host});
      }
      argv.emplace_back(kSessionEndOfOptions);
      argv.push_back(params_.text);
      return argv;
    }
    const std::vector<std::string> program = ProgramArgv();
    if (mode_ == kStartCloseAtEnd) return program;
    // Every program word becomes an operand of its own and the text holds just their marks. A
    // program with one argument gives the keep switch, mark 0 and mark 1, so blanks inside a word
    // can't split it.
    std::string text(kSessionKeepSwitch);
    for (std::size_t i = 0; i < program.size(); ++i) {
      argv.insert(argv.end(), {std::string(kSessionOperandOption), program[i], program[i]});
      text += " " + OperandMark(i);
    }
    argv.emplace_back(kSessionEndOfOptions);
    argv.push_back(text);
    return argv;
  }

  int StartIn(Way way) {
    // Way::None matches neither branch below, so it comes back as ENOEXEC without anything being
    // spawned.
    std::expected<void, int> started = std::unexpected(ENOEXEC);
    if (way == Way::Direct) started = SpawnDetached(ProgramArgv(), options_);
    if (way == Way::Terminal) {
      started = StartInTerminal(title_, TerminalArgv(), options_);
      // ENOENT alone doesn't say what was missing, so the terminal is looked up again before it is
      // blamed. The error is still returned, and StartSession goes on to its next way.
      if (!started && started.error() == ENOENT && !FindTerminal()) {
        ErrorBox("No terminal window program was found. Set VYX_TERMINAL or TERMINAL to one, or install "
                 "x-terminal-emulator.");
      }
    }
    // 0 means started here and anything else is an errno value, the reverse of the 1 and 0 that
    // StartSession and StartWindowsProgram return.
    return started ? 0 : started.error();
  }

  // Puts the loader in front of the program's own argument vector. Failures are reported here, and
  // StartSession returns the result as it is, without trying the desktop.
  int StartWindowsProgram() {
    const std::optional<std::string> loader = WindowsLoader();
    if (!loader) {
      ErrorBox("Can't retrieve WINOS2.COMsearching Bootdrive:\\OS2\\MDOS\\WINOS2\\WINOS2.COMnor the PATH environment "
               "settings.Please include WINOS2.COM in the SET PATH= statementto your CONFIG.SYS.");
      return 0;
    }
    std::vector<std::string> argv{*loader};
    for (std::string& arg : ProgramArgv()) argv.push_back(std::move(arg));
    const auto started = SpawnDetached(argv, options_);
    if (!started) {
      ErrorBoxFormat("DosStartSession reported error: %ld starting %s. ",
                     static_cast<long>(ApiretFromErrno(started.error())), p_.shown.c_str());
      return 0;
    }
    return 1;
  }

  void PrepareOptions(uint32_t kind);
  int StartSession(uint32_t kind);

  CommandContext& c_;
  const ProgramRef& p_;
  std::string title_;
  SessionText params_;
  int mode_;
  SpawnOptions options_;
};

void Start::PrepareOptions(uint32_t kind) {
  ProgramStartRecord& r = c_.records.start;
  // Typed environment settings are left aside for kAppDosChoice, which gets the current
  // environment.
  std::vector<std::string> env =
      r.szEnvSettings.empty() || kind == kAppDosChoice ? CurrentEnvironment() : EnvironmentWith(r.szEnvSettings);
  // The stand-in maps drives exactly as this program does.
  SetEnvironmentEntry(env, "VYX_DRIVES", DriveMapText());
  options_.environment = std::move(env);

  // Mode 1 takes a typed directory if it has a drive: "C:\WORK" is looked up, "WORK" is passed
  // over without a message. A drive path that leads to no directory is reported, and the start
  // goes on with the default below.
  if (mode_ == kStartAskArguments && r.szWorkDir.size() >= 2 && r.szWorkDir[1] == ':') {
    const std::optional<std::string> dir = DosToHost(r.szWorkDir);
    if (dir && IsDirectory(*dir)) {
      options_.working_dir = *dir;
      return;
    }
    ErrorBox(ChangeDirMessage(ERROR_PATH_NOT_FOUND, r.szWorkDir));
  }
  if (!p_.processor && p_.host.starts_with('/')) {
    options_.working_dir = HostDirName(p_.host);
  } else if (const std::optional<std::string> current = CurrentDirectory(CurrentDrive())) {
    if (const std::optional<std::string> host = DosToHost(*current); host && IsDirectory(*host)) {
      options_.working_dir = *host;
    }
  }
}

int Start::StartSession(uint32_t kind) {
  PrepareOptions(kind);
  if (IsWindowsKind(kind)) return StartWindowsProgram();
  const Way way = p_.processor ? Way::Terminal : WayForKind(kind);
  int error = p_.host.empty() ? ENOENT : StartIn(way);
  if (error == 0) return 1;
  if (p_.processor || p_.host.empty()) return 0;
  // Started directly, as the window system starts an application.
  if (way != Way::Terminal) error = StartIn(Way::Direct);
  if (error == 0) return 1;
  if (OpenWithDesktop(p_.host)) return 1;
  const std::optional<ProgramTypeChoice> choice = c_.ui.AskProgramType(p_.shown);
  if (!choice) {
    ErrorBoxFormat("You didn't specify a program type. Programm %s will not be started.", p_.shown.c_str());
    return 0;
  }
  c_.records.type_choice = *choice;
  if (choice->kind == static_cast<int32_t>(kAppWindows)) return StartWindowsProgram();
  // An answer that maps to Way::None, such as a DOS session, yields ENOEXEC and so ends in the
  // error box.
  error = StartIn(WayForSessionType(choice->session_type));
  if (error == 0) return 1;
  ErrorBoxFormat("DosStartSession reported error: %ld starting %s. ", static_cast<long>(ApiretFromErrno(error)),
                 p_.shown.c_str());
  return 0;
}

int Start::Run() {
  ProgramStartRecord& r = c_.records.start;
  uint32_t kind = p_.kind ? *p_.kind : (p_.host.empty() ? 0 : QueryAppType(p_.host));
  if (mode_ == kStartProcessor && p_.processor && !p_.host.empty()) {
    kind = EqualsIgnoringAsciiCase(p_.shown, "COMMAND.COM") ? kAppDos : kAppWindowCompat;
  }
  // An unknown kind drops to mode 0, which skips the arguments dialog.
  if (kind == 0) mode_ = kStartKeepTitle;
  r.lAppType = kind;
  if (IsDosKind(kind) || IsWindowsKind(kind)) {
    // Both families lose the caller's title. DOS gets a new one below in modes 1 and 3; a Windows
    // program "C:\APPS\DRAW.EXE" gets "WINOS2.COM / DRAW.EXE" and mode 0.
    title_.clear();
    if (IsWindowsKind(kind)) {
      title_ = "WINOS2.COM";
      if (!p_.shown.empty()) title_ += " / " + std::string(FileNamePart(p_.shown));
      mode_ = kStartKeepTitle;
    }
    if (kind == kAppDosChoice) mode_ = kStartKeepTitle;
  } else if ((kind & kAppTypeMask) == kAppWindowApi) {
    mode_ = kStartKeepTitle;
  }
  if (mode_ == kStartAskArguments) {
    title_ = std::string(FileNamePart(p_.shown)) + " / ";
    const bool environment = !IsDosKind(kind) && !IsWindowsKind(kind);
    if (!c_.ui.AskProgramArguments(r, p_.shown, environment)) {
      r.sProceed = 0;
    } else {
      r.sProceed = 1;
      title_ += r.szArguments.empty() ? std::string("NO ARGS SUPPLIED") : r.szArguments;
      // The typed arguments replace the caller's parameter text together with its operands, so no
      // old mark can point into the new text.
      params_ = SessionText{};
      params_.Add(r.szArguments);
    }
  } else if (mode_ == kStartProcessor) {
    title_ = ProcessorTitle(p_.shown, params_.Shown());
  }
  int started = 0;
  // sProceed lives in the shared record, so it goes back to 1 after a cancel; otherwise the next
  // start would be refused too.
  if (r.sProceed == 0) {
    r.sProceed = 1;
    ErrorBoxFormat("You selected cancel. Programm %s will not be started.", p_.shown.c_str());
  } else {
    started = StartSession(kind);
  }
  // Run has no early return, so every outcome passes here. PrepareOptions reads the environment
  // settings in every mode, and text left behind would reach the next program.
  r.szArguments.clear();
  r.szEnvSettings.clear();
  r.szWorkDir.clear();
  return started;
}

}  // namespace

ProgramRef CommandProcessorRef(std::string_view desktop_name) {
  ProgramRef ref;
  ref.shown = std::string(desktop_name);
  ref.host = FindOnPath(CommandProcessorProgram()).value_or(std::string());
  ref.processor = true;
  return ref;
}

// For a batch run of "C:\T\GO.CMD" under CMD.EXE the last backslash is the one in the second
// mention of the file. Behind it stands "GO.CMD & echo ...", and the cut at "&" leaves "CMD.EXE /
// GO.CMD " with a trailing blank.
std::string ProcessorTitle(std::string_view program, std::string_view shown_params) {
  std::string title = std::string(FileNamePart(program)) + " / ";
  std::size_t cut = shown_params.rfind('\\');
  if (cut == std::string_view::npos) cut = shown_params.rfind(':');
  std::string_view behind = cut == std::string_view::npos ? shown_params : shown_params.substr(cut + 1);
  behind = behind.substr(0, behind.find('&'));
  title += behind;
  return title;
}

int StartProgram(CommandContext& c, const ProgramRef& program, std::string title, SessionText params, int mode) {
  // Start keeps a reference to program, so it must not outlive this call.
  Start start(c, program, std::move(title), std::move(params), mode);
  return start.Run();
}

}  // namespace vyx
