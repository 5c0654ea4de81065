// Asking the user's desktop to open a file or directory with its default
// application (a directory in the file manager), as double-clicking it
// would: "xdg-open" with the path as its one argument, never through a shell.
#pragma once

#include <string>

namespace vyx {

// Starts the desktop's opener for host_path and returns without waiting for
// it. True when the opener could be started (whether it then finds an
// application is up to the desktop). The program named by VYX_OPENER, when
// set, takes the place of xdg-open (tests).
bool OpenWithDesktop(const std::string& host_path);

}  // namespace vyx
