/*
 * Finds a terminal emulator and starts a command in it as an independent program. FindTerminal
 * yields the program's path along with a style, TerminalCommand turns that style into the options
 * the emulator expects, and StartInTerminal passes the result to SpawnDetached. The command stays
 * a list of separate arguments all the way, so blanks in them need no quoting.
 */
#include "platform/terminal.h"

#include <cerrno>
#include <cstdlib>

#include "platform/host_path.h"

namespace vyx {
namespace {

// The name serves twice: it is searched for along PATH, and it is compared with the base name of a
// program the user chose.
struct KnownTerminal {
  std::string_view name;
  Terminal::Style style;
};

// Terminals that take the program and its arguments as separate arguments
// (never as one text they split themselves), in the order they are tried.
constexpr KnownTerminal kKnown[] = {
    {"x-terminal-emulator", Terminal::Style::DashE}, {"gnome-terminal", Terminal::Style::DashDash},
    {"konsole", Terminal::Style::UntitledE},             {"xfce4-terminal", Terminal::Style::DashX},
    {"mate-terminal", Terminal::Style::MateX},       {"terminator", Terminal::Style::DashX},
    {"alacritty", Terminal::Style::DashE},           {"kitty", Terminal::Style::Direct},
    {"foot", Terminal::Style::Direct},               {"xterm", Terminal::Style::DashE},
    {"urxvt", Terminal::Style::DashE},               {"st", Terminal::Style::StE},
};

Terminal::Style StyleOf(std::string_view program) {
  const std::string_view name = HostBaseName(program);
  for (const KnownTerminal& known : kKnown) {
    if (known.name == name) return known.style;
  }
  // An unknown program is assumed to take -T and -e as xterm does.
  return Terminal::Style::DashE;
}

std::optional<Terminal> FromVariable(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  // The whole value is one program name or path; it is not split, so "xterm -bg black" is looked
  // up as a single name.
  const std::optional<std::string> path = FindOnPath(value);
  if (!path) return std::nullopt;
  return Terminal{*path, StyleOf(*path)};
}

}  // namespace

// A variable that is unset, empty or names nothing runnable does not end the search; the next
// source is tried, down to the table in its order.
std::optional<Terminal> FindTerminal() {
  if (auto t = FromVariable("VYX_TERMINAL")) return t;
  if (auto t = FromVariable("TERMINAL")) return t;
  for (const KnownTerminal& known : kKnown) {
    if (auto path = FindOnPath(known.name)) return Terminal{*path, known.style};
  }
  return std::nullopt;
}

// The result is program, title options, separator, command. With DashE, title "Log" and command
// {"top", "-d", "5"} it reads: program -T Log -e top -d 5.
std::vector<std::string> TerminalCommand(const Terminal& terminal, std::string_view title,
                                         const std::vector<std::string>& command) {
  std::vector<std::string> argv{terminal.program};
  const std::string t(title);
  switch (terminal.style) {
    case Terminal::Style::DashE: argv.insert(argv.end(), {"-T", t, "-e"}); break;
    case Terminal::Style::DashX: argv.insert(argv.end(), {"-T", t, "-x"}); break;
    case Terminal::Style::MateX: argv.insert(argv.end(), {"-t", t, "-x"}); break;
    // The title is joined to its option as one argument, and "--" keeps the command's own options
    // from being read as the terminal's.
    case Terminal::Style::DashDash: argv.insert(argv.end(), {"--title=" + t, "--"}); break;
    // No separator: the first argument after the title is already the command.
    case Terminal::Style::Direct: argv.insert(argv.end(), {"-T", t}); break;
    case Terminal::Style::StE: argv.insert(argv.end(), {"-t", t, "-e"}); break;
    // The title is left out for this style.
    case Terminal::Style::UntitledE: argv.push_back("-e"); break;
  }
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

std::expected<void, int> StartInTerminal(std::string_view title, const std::vector<std::string>& command,
                                         const SpawnOptions& options) {
  const std::optional<Terminal> terminal = FindTerminal();
  // The same code Spawn gives for a missing program, so callers handle both alike.
  if (!terminal) return std::unexpected(ENOENT);
  return SpawnDetached(TerminalCommand(*terminal, title, command), options);
}

}  // namespace vyx
