// Where VYX.INI lives: the file VYX_INI names; else next to the program when
// that directory is writable and not an installation's program directory
// (/usr/bin, ~/.local/bin hold no settings, whoever may write there); else
// the user's configuration directory.
#pragma once

#include <optional>
#include <string>

namespace vyx {

// The inputs of the choice, so that it can be made for any environment.
struct ProfileEnvironment {
  std::optional<std::string> vyx_ini;          // $VYX_INI
  std::optional<std::string> xdg_config_home;  // $XDG_CONFIG_HOME
  std::optional<std::string> home;             // $HOME, else the password entry's home
  std::string program_directory;               // ProgramDirectory()
  bool installed = false;                      // program_directory is an installation's (IsInstalledProgramDirectory)
};

// The environment of this process.
ProfileEnvironment CurrentProfileEnvironment();

// The host path of the profile file:
//  1. vyx_ini when set and not empty;
//  2. program_directory/VYX.INI when that directory is writable and not
//     installed;
//  3. xdg_config_home/vyx/VYX.INI when xdg_config_home is an absolute path,
//     else home/.config/vyx/VYX.INI; the vyx directory (and any missing
//     parent) is created;
//  4. program_directory/VYX.INI when no home is known at all (also for an
//     installed copy: there is no other place).
// Choosing never fails; a directory that cannot be created shows up as an
// error code on the first write.
std::string ProfilePath(const ProfileEnvironment& environment);

}  // namespace vyx
