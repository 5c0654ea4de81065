// Asking the desktop to open a file or directory with its default
// application: xdg-open, else "gio open". The path is one argument of the
// opener; no shell is involved.
#pragma once

#include <string>

namespace vyx {

// True when the desktop took the file: the opener ended with 0, or still
// runs after a few seconds (it then runs the application itself). False
// when no opener is installed, it cannot start, or it reports a failure
// (no application for the type, no desktop session). The program named by
// VYX_OPENER, when set, takes the place of the opener (tests).
bool OpenWithDesktop(const std::string& host_path);

}  // namespace vyx
