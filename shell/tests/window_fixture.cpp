#include "shell/tests/window_fixture.h"

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "uikit/tests/fixture_drives.h"

namespace vyx::testing {

WindowFixture::WindowFixture(std::string_view profile_text) {
  const std::string root = dir_.path().toStdString();
  // The undo store of the window's replacement runs stays in the test's directory.
  ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  MapFixtureDrives(root);
  const std::string ini = root + "/VYX.INI";
  if (!profile_text.empty()) Write("VYX.INI", profile_text);
  profile_ = std::make_unique<Profile>(ini);
  MakeWindow();
}

WindowFixture::~WindowFixture() { window_.reset(); }

MainWindow& WindowFixture::MakeWindow() {
  window_.reset();
  profile_ = std::make_unique<Profile>(profile_->host_path());
  window_ = std::make_unique<MainWindow>(*profile_);
  desktop_.Clear();  // each test looks only at the messages of what it does
  return *window_;
}

std::string WindowFixture::HostPath(std::string_view relative) const {
  return dir_.path().toStdString() + "/" + std::string(relative);
}

void WindowFixture::Write(std::string_view relative, std::string_view content) const {
  const std::filesystem::path path = HostPath(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace vyx::testing
