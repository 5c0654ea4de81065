// The program's start and end: the profile, the resource library, one
// running copy per user, the Desktop port, the main window and its event
// loop, and the shutdown in reverse order.
#pragma once

#include <functional>
#include <string>

class QApplication;

namespace vyx {

class DesktopPort;
class MainWindow;

struct StartupOptions {
  // The port for messages and questions; nullptr: the program's own Qt port.
  DesktopPort* desktop = nullptr;
  // The single-instance lock file; empty: DefaultInstanceLockPath().
  std::string lock_path;
  // Called once the main window is shown and the event loop runs (tools
  // that drive the program, such as the screenshot scene).
  std::function<void(MainWindow&)> started;
};

// Runs the program in app. Returns 0 in every case: a missing resource
// library (its message) and a copy already running (string 615) end it
// before anything else starts.
int RunVyx(QApplication& app, const StartupOptions& options = {});

}  // namespace vyx
