/*
 * Keeps a session's parameter text and its operands in step: a mark's number is the operand's
 * index, so the list may grow but must not be reordered.
 */
#include "commands/session_command_text.h"

#include "platform/command_line.h"

namespace vyx {

SessionText& SessionText::AddOperand(std::string_view shown, std::string_view host) {
  std::size_t index = 0;
  while (index < operands.size() && !(operands[index].shown == shown && operands[index].host == host)) ++index;
  // The same shown text with a different host path gets its own mark.
  if (index == operands.size()) operands.push_back({std::string(shown), std::string(host)});
  text += OperandMark(index);
  return *this;
}

std::string SessionText::Shown() const {
  std::vector<std::string> shown;
  for (const SessionOperand& operand : operands) shown.push_back(operand.shown);
  return FillOperandMarks(text, shown);
}

std::vector<std::string> SessionText::Hosts() const {
  std::vector<std::string> hosts;
  for (const SessionOperand& operand : operands) hosts.push_back(operand.host);
  return hosts;
}

}  // namespace vyx
