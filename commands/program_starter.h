// The one starter of every program the commands launch: the command
// processor sessions of the runners, the editor, and programs found by a
// search. It finds the kind of program, forms the session title, asks for
// arguments (start mode 1), and starts the program: a window program
// directly, a text program in a terminal window, a Windows program through
// the Windows loader. When that fails it starts the program directly, then
// asks the desktop to open it, and last asks the user which kind of program
// it is. Everything is started from an argument vector.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_context.h"
#include "commands/session_command_text.h"

namespace vyx {

// Start modes (as the callers pass them).
inline constexpr int kStartKeepTitle = 0;      // title as given; the session stays open
inline constexpr int kStartAskArguments = 1;   // program entries: arguments dialog first
inline constexpr int kStartProcessor = 3;      // the runners' command processor sessions
inline constexpr int kStartCloseAtEnd = 4;     // the editor for list entries: closes with the program

// The program to start.
struct ProgramRef {
  std::string shown;  // its name as shown: a DOS path, or a desktop name ("CMD.EXE")
  std::string host;   // the exact host path; empty: not known (nothing to start)
  bool processor = false;  // the command processor stand-in: params is its parameter text
  std::optional<uint32_t> kind;  // the kind when known already (the user's editor)
  // The complete argument vector when the caller made it (the user's
  // editor); otherwise the host program followed by the words of params.
  std::vector<std::string> argv;
};

// The command processor stand-in under a desktop name ("CMD.EXE").
ProgramRef CommandProcessorRef(std::string_view desktop_name);

// StartProgram: 1 when a program was started, 0 after the user was told why
// not. title: empty for none. The three typed texts of the start record are
// emptied afterwards.
int StartProgram(CommandContext& c, const ProgramRef& program, std::string title, SessionText params, int mode);

// The mode-3 title: the program's file name part, " / ", then the part of
// the shown parameter text behind its last backslash (or colon), cut at
// its first "&".
std::string ProcessorTitle(std::string_view program, std::string_view shown_params);

}  // namespace vyx
