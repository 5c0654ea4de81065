// Reads the parameter text a session of the command processor stand-in
// gets (platform/session_protocol.h): "/C text" runs text and ends,
// "/K text" runs text and then prompts for more commands until EXIT; text
// without either switch is run as after "/K".
#pragma once

#include <string>
#include <string_view>

#include "platform/session_protocol.h"

namespace vyx {

struct SessionParameters {
  std::string commands;  // what to run first (may be empty)
  bool keep = true;      // prompt for further commands afterwards
};

SessionParameters ReadSessionParameters(std::string_view text);

}  // namespace vyx
