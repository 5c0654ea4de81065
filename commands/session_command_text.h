// Writes the parameter text handed to a command processor session
// (platform/session_protocol.h): the text as the desktop's command
// processor read it, where every operand that names a
// found file is an operand mark (platform/command_line.h) standing for its
// exact host path, and the shown text of that operand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/session_protocol.h"

namespace vyx {

// The session's fixed pieces (ESC is 0x1B). The head begins with /K
// directly followed by echo; "V7.4" and the cut sequence ESC "[10;13 " in
// the tail are part of the text as sent.
inline constexpr std::string_view kSessionHead = "/Kecho \x1b[1;32m & echo ";
inline constexpr std::string_view kSessionMiddle = " \x1b[1;0m & ";
inline constexpr std::string_view kSessionTail =
    " & echo \x1b[1;31mType EXIT to return to VYX V7.4! \x1b[10;13 \x1b[1;0m";
static_assert(kSessionHead.starts_with(kSessionKeepSwitch));

struct SessionOperand {
  std::string shown;  // as the list shows it
  std::string host;   // the exact host path
};

struct SessionText {
  std::string text;  // with operand marks
  std::vector<SessionOperand> operands;

  // Appends the mark of a new operand (or of the same one added before).
  SessionText& AddOperand(std::string_view shown, std::string_view host);
  SessionText& Add(std::string_view plain) {
    text += plain;
    return *this;
  }

  // The text with each mark replaced by its shown text.
  std::string Shown() const;
  // The host paths in mark order.
  std::vector<std::string> Hosts() const;
};

}  // namespace vyx
