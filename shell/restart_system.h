// Restarting the system after the program has shut down: the command is a
// setting ("RebootCommand" in VYX.INI, "systemctl reboot" when missing), so
// that tests can set a harmless one.
#pragma once

#include <string>

#include "settings/profile_keys.h"

namespace vyx {

inline constexpr StringKey kRebootCommand{"RebootCommand", 261, "systemctl reboot", true};

// Runs command with /bin/sh and waits for it. 0 when it ran and succeeded;
// otherwise its exit status, or the errno of a failed start (a message has
// then been shown).
int RestartSystem(const std::string& command);

}  // namespace vyx
