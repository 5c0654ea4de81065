// The terminal window a text session runs in: VYX_TERMINAL, else
// $TERMINAL, else x-terminal-emulator, else the first installed of a short
// list of common terminals. Each is handed the command as an argument
// vector in the form it takes one (for a terminal it does not know, the
// x-terminal-emulator form "-T title -e program arguments...").
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spawn.h"

namespace vyx {

struct Terminal {
  std::string program;  // host path (or name on PATH) of the terminal
  enum class Style {
    DashE,       // -T title -e program args...  (x-terminal-emulator, xterm, urxvt, alacritty)
    DashX,       // -T title -x program args...  (xfce4-terminal, terminator)
    MateX,       // -t title -x program args...  (mate-terminal)
    DashDash,    // --title=title -- program args...  (gnome-terminal)
    Direct,      // -T title program args...  (kitty, foot)
    StE,         // -t title -e program args...  (st)
    UntitledE,   // -e program args...  (konsole: no title option)
  } style = Style::DashE;
};

// The terminal to use; nullopt when none is configured or installed.
std::optional<Terminal> FindTerminal();

// The argument vector that opens terminal with `title` running command.
std::vector<std::string> TerminalCommand(const Terminal& terminal, std::string_view title,
                                         const std::vector<std::string>& command);

// Opens a terminal window with `title` running command, independently of
// this program. ENOENT when no terminal is found, else the errno of a
// failed start.
std::expected<void, int> StartInTerminal(std::string_view title, const std::vector<std::string>& command,
                                         const SpawnOptions& options = {});

}  // namespace vyx
