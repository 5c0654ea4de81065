// The built-in commands of the command processor stand-in. File commands
// map to the host programs that do the same job, always with "--" before
// the operands so that no operand reads as an option:
//   copy A [B]        cp -- A B (B: the current directory when missing)
//   xcopy A B [/S|/E] cp [-R] -- A B
//   del|erase A...    rm [-f with /F or /Q] -- A...
//   move A B          mv -- A B
//   ren|rename A N    mv -- A <directory of A>/N (N a plain name)
//   md|mkdir D...     mkdir -p -- D...
//   rd|rmdir D [/S]   rmdir -- D  (rm -r -- D with /S)
//   type F...         cat -- F...
//   dir [D...]        ls -l [-a /A] [-R /S] [-1 /B] -- D...
// and the ones the processor does itself: echo, cd|chdir, cls, exit, rem,
// set, pause. A word "/X" (a slash and one or two letters) is a switch.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"

namespace vyx {

class CommandProcessor;

// True for the names of the built-in commands (any case).
bool IsBuiltin(std::string_view name);

// Runs the built-in `name` with the words after it: its exit code.
int RunBuiltin(CommandProcessor& processor, std::string_view name, const std::vector<CommandWord>& words);

// The host argument vector of a file built-in, or a message when the words
// do not make a valid command. words are as typed (operand conversion is
// done here through the processor). Exposed for the tests.
struct BuiltinCommand {
  std::vector<std::string> argv;
  std::string error;
};
BuiltinCommand FileBuiltinCommand(const CommandProcessor& processor, std::string_view name,
                                  const std::vector<CommandWord>& words);

// The text an "echo" command shows for the text after "echo": "ECHO is
// on." / "ECHO is off." for none, the text itself otherwise; nullopt when
// the text is "on" or "off" (the echo state changes instead).
std::optional<std::string> EchoText(std::string_view rest, bool echo_on);

}  // namespace vyx
