#include "vyxcmd/session_parameters.h"

namespace vyx {

SessionParameters ReadSessionParameters(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  SessionParameters parameters;
  // The switch may run straight into the command: "/Kecho ...".
  if (text.size() >= 2 && text[0] == '/' && (text[1] == 'K' || text[1] == 'k' || text[1] == 'C' || text[1] == 'c')) {
    parameters.keep = text[1] == 'K' || text[1] == 'k';
    text.remove_prefix(2);
  }
  parameters.commands = std::string(text);
  return parameters;
}

}  // namespace vyx
