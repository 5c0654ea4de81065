// What the starter of a command processor session and the command processor
// stand-in (vyxcmd) agree on. The stand-in's argument vector is
//   vyxcmd [--operand SHOWN HOST]... -- TEXT
// where the n-th --operand (from 0) fills operand mark n of TEXT
// (platform/command_line.h) with its exact host path, and TEXT starts with
// a switch, as the desktop's command processors read it: /K runs the rest
// and then prompts for more commands until EXIT, /C runs the rest and ends.
// The switch may run straight into the command ("/Kecho ..."); its letter
// may be in either case; text without a switch is run as after /K.
#pragma once

#include <string_view>

namespace vyx {

inline constexpr std::string_view kSessionKeepSwitch = "/K";
inline constexpr std::string_view kSessionCloseSwitch = "/C";
// Followed by an operand's shown text and its exact host path.
inline constexpr std::string_view kSessionOperandOption = "--operand";
// Ends the options; the parameter text follows.
inline constexpr std::string_view kSessionEndOfOptions = "--";

}  // namespace vyx
