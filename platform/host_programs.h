// The host programs that stand in for the programs the desktop knew by
// name: the command processors CMD.EXE and COMMAND.COM are this project's
// command processor stand-in (vyxcmd), the Windows loader WINOS2.COM is
// wine, and an editor the host does not have (EPM.EXE) is the user's own
// editor: $VISUAL or $EDITOR in a terminal, else the desktop's default
// text editor, each with its own "go to line" argument.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// The command processor stand-in: VYX_CMD when set, else "vyxcmd" beside
// this program, else "vyxcmd" along PATH (the name itself when not found).
std::string CommandProcessorProgram();

// True for the desktop names of the command processors ("CMD.EXE",
// "COMMAND.COM", compared without case).
bool IsCommandProcessorName(std::string_view name);

// The drive map in force as the text VYX_DRIVES takes ("C=/;D=/srv/data"),
// so that a stand-in started from here maps drives exactly as this program
// does. A drive whose root holds ";" cannot be written and is left out.
std::string DriveMapText();

// The Windows program loader (wine along PATH); nullopt when there is none.
std::optional<std::string> WindowsLoader();

// An editor as a program with its own leading arguments ("emacs -nw").
struct HostEditor {
  std::vector<std::string> command;  // program first
  bool in_terminal = false;          // a text editor: runs in a terminal
};

// The user's editor: $VISUAL, else $EDITOR (both split at blanks, run in a
// terminal), else the desktop's default application for text/plain, else
// the first installed of a few common editors. nullopt when none is found.
std::optional<HostEditor> UserEditor();

// The desktop's default application for text/plain as named by the
// mimeapps.list files; nullopt when none is set or its entry is unusable.
std::optional<HostEditor> DesktopTextEditor();

// The arguments that make the editor program open file at line (line 0:
// no particular line): "+N file" for vi, vim, nvim, nano, emacs, gedit,
// kate and their kin, "-g file:N" for code, the file alone otherwise.
std::vector<std::string> EditorFileArguments(std::string_view program, const std::string& file, long line);

}  // namespace vyx
