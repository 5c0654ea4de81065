// Test helpers for the main window: a fixture tree in a temporary directory
// with drives C: and D: pointed at it, a profile there, a recording Desktop
// port, and the window made from that profile.
#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <string_view>

#include "platform/recording_desktop.h"
#include "settings/profile_file.h"
#include "shell/main_context.h"
#include "shell/main_window.h"
#include "uikit/tests/dialog_fixture.h"  // LoadTestResources

namespace vyx::testing {

class WindowFixture {
 public:
  // profile_text: the VYX.INI to start from (empty: no profile file).
  explicit WindowFixture(std::string_view profile_text = {});
  ~WindowFixture();

  // A file below the fixture root ("c/docs/a.txt"), with its directories.
  void Write(std::string_view relative, std::string_view content) const;
  std::string HostPath(std::string_view relative) const;

  MainWindow& window() { return *window_; }
  MainContext& m() { return window_->context(); }
  MainControls& c() { return window_->controls(); }
  RecordingDesktop& desktop() { return desktop_; }
  Profile& profile() { return *profile_; }

  // Makes the window (again, from the profile as it is on disk now).
  MainWindow& MakeWindow();

 private:
  QTemporaryDir dir_;
  RecordingDesktop desktop_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<MainWindow> window_;
};


}  // namespace vyx::testing
