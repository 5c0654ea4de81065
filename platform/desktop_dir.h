// The user's desktop directory, where the results folder is made by default:
// what "xdg-user-dir DESKTOP" says, else "$HOME/Desktop".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyx {

// The host path of the desktop directory (it need not exist yet); nullopt
// when neither xdg-user-dir nor HOME gives one.
std::optional<std::string> UserDesktopDirectory();

// The directory in the output of xdg-user-dir: its first line, when that is
// an absolute path; nullopt otherwise.
std::optional<std::string> ParseUserDirOutput(std::string_view output);

}  // namespace vyx
