/*
 * Works out the path of the settings file in two steps: one function gathers the facts about
 * environment, user and program into a plain struct, the other picks a path from it. The choice
 * reads no variables itself, but it does ask the file system whether the program directory is
 * writable, so its answer can change with permissions.
 */
#include "settings/profile_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/install_layout.h"
#include "platform/program_dir.h"

namespace vyx {
namespace {

constexpr const char* kProfileName = "VYX.INI";

// A variable set to nothing counts as unset, so an empty HOME falls through to the password entry.
std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> PasswordHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no limit to report. The strings in entry point into this
  // buffer, so the home path is copied out before returning.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
      result->pw_dir == nullptr || *result->pw_dir == '\0') {
    return std::nullopt;
  }
  return std::string(result->pw_dir);
}

bool IsWritableDirectory(const std::string& directory) {
  // Taking an error_code keeps is_directory from throwing.
  std::error_code error;
  return !directory.empty() && ::access(directory.c_str(), W_OK | X_OK) == 0 &&
         std::filesystem::is_directory(directory, error);
}

}  // namespace

ProfileEnvironment CurrentProfileEnvironment() {
  ProfileEnvironment environment;
  environment.vyx_ini = NonEmptyEnv("VYX_INI");
  environment.xdg_config_home = NonEmptyEnv("XDG_CONFIG_HOME");
  environment.home = NonEmptyEnv("HOME");
  if (!environment.home) environment.home = PasswordHome();
  environment.program_directory = ProgramDirectory();
  environment.installed = IsInstalledProgramDirectory(environment.program_directory);
  return environment;
}

std::string ProfilePath(const ProfileEnvironment& environment) {
  if (environment.vyx_ini && !environment.vyx_ini->empty()) return *environment.vyx_ini;
  const std::filesystem::path next_to_program = std::filesystem::path(environment.program_directory) / kProfileName;
  if (!environment.installed && IsWritableDirectory(environment.program_directory)) return next_to_program.string();

  std::filesystem::path config_home;
  // A relative path is ignored, as the XDG base directory specification asks, and the home folder
  // is tried next.
  if (environment.xdg_config_home && std::filesystem::path(*environment.xdg_config_home).is_absolute()) {
    config_home = *environment.xdg_config_home;
  } else if (environment.home && !environment.home->empty()) {
    config_home = std::filesystem::path(*environment.home) / ".config";
  } else {
    return next_to_program.string();
  }
  // Only named here: the folder is made by the first write of the profile
  // (a run that only reads settings leaves the home folder as it was).
  return (config_home / "vyx" / kProfileName).string();
}

}  // namespace vyx
