#include "vyxcmd/session_parameters.h"

namespace vyx {
namespace {

// True when text starts with the switch, its letter in either case.
bool StartsWithSwitch(std::string_view text, std::string_view switch_text) {
  if (text.size() < switch_text.size() || text[0] != switch_text[0]) return false;
  const char letter = text[1];
  return letter == switch_text[1] || letter == switch_text[1] - 'A' + 'a';
}

}  // namespace

SessionParameters ReadSessionParameters(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  SessionParameters parameters;
  // The switch may run straight into the command: "/Kecho ...".
  if (StartsWithSwitch(text, kSessionKeepSwitch) || StartsWithSwitch(text, kSessionCloseSwitch)) {
    parameters.keep = StartsWithSwitch(text, kSessionKeepSwitch);
    text.remove_prefix(kSessionKeepSwitch.size());
  }
  parameters.commands = std::string(text);
  return parameters;
}

}  // namespace vyx
