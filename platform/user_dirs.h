// The user's own places: the home directory and the desktop directory of
// the XDG user directories. The program's default places (the results
// file, command files, the results folder) are these, never the root of
// the boot drive, which an ordinary user cannot write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyx {

// $HOME when it is an absolute path, else the home directory of the user's
// entry in the password database; without trailing slashes. nullopt when
// neither gives one.
std::optional<std::string> UserHomeDirectory();

// The desktop directory as "xdg-user-dir DESKTOP" names it: XDG_DESKTOP_DIR
// of user-dirs.dirs in $XDG_CONFIG_HOME (~/.config when that is unset or not
// absolute); else ~/Desktop when it is a directory; else the home directory
// itself (so that a folder made there by default does not first make a
// desktop directory the user never had). nullopt without a home directory.
// The directory named by user-dirs.dirs is taken whether it exists or not.
std::optional<std::string> UserDesktopDirectory();

// XDG_DESKTOP_DIR of a user-dirs.dirs text: "$HOME/relative" or "/absolute"
// in double quotes ("$HOME" alone is the home directory), with backslash
// escapes undone; the last line that sets it counts, lines of any other
// form are skipped. nullopt when no line sets it.
std::optional<std::string> DesktopDirFromUserDirs(std::string_view text, std::string_view home);

// The user's state directory: $XDG_STATE_HOME when it is an absolute
// path, else ~/.local/state; without trailing slashes. nullopt without a
// home directory (and no absolute $XDG_STATE_HOME).
std::optional<std::string> UserStateDirectory();

// The home directory in DOS form through the drive map ("C:\home\me");
// nullopt when there is none or no drive holds it.
std::optional<std::string> UserHomeDosPath();

}  // namespace vyx
