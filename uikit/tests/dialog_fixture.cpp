#include "uikit/tests/dialog_fixture.h"

#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "resources/resource_library.h"
#include "settings/metacharacters.h"
#include "settings/profile_access.h"
#include "settings/profile_keys.h"
#include "settings/profile_working_options.h"
#include "uikit/tests/fixture_drives.h"
// The context hands out the main window's string 1 fields; the fixture has
// none (every pointer null), and needs the record's full type for that.
#include "uikit/string_field_set.h"

namespace vyx::testing {

DialogFixtureParts::DialogFixtureParts(std::string_view profile_text) {
  const std::string root = dir.path().toStdString();
  MapFixtureDrives(root);
  const std::string ini = root + "/VYX.INI";
  if (!profile_text.empty()) {
    std::ofstream out(ini, std::ios::binary | std::ios::trunc);
    out << profile_text;
  }
  profile_file = std::make_unique<Profile>(ini);
  // The request records from the profile, as the program reads them at start.
  search_session.state.options = LoadWorkingOptions(*profile_file);
  search_session.config_sys_setting = ReadString(*profile_file, profile_keys::kConfigSysName);
  EnsureMetaCharactersLoaded(*profile_file, search_session.metacharacters);
}

DialogFixture::DialogFixture(std::string_view profile_text)
    : DialogFixtureParts(profile_text), DialogContext(search_session, *profile_file, tool_activity) {
  start_of_line = search_session.metacharacters[MetaRole::StartOfLine];
  end_of_line = search_session.metacharacters[MetaRole::EndOfLine];
}

StringFields DialogFixture::String1Fields() const { return {}; }

void DialogFixture::ApplyConfigCheckMode(bool on) {
  // The tools' flag as the main window sets it; its fields are not there.
  tools.config_check_mode = on ? 1 : 0;
  config_check_modes.push_back(on);
}

std::string DialogFixture::HostPath(std::string_view relative) const {
  return dir.path().toStdString() + "/" + std::string(relative);
}

void DialogFixture::Write(std::string_view relative, std::string_view content) const {
  const std::filesystem::path path = HostPath(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

bool LoadTestResources() {
  const auto loaded = LoadResourceLibrary();
  if (!loaded) qWarning("resource library: %s", loaded.error().message.c_str());
  return loaded.has_value();
}

}  // namespace vyx::testing
