/*
 * Answers the help and release options by printing the text and handing back exit status 0;
 * nullopt lets the program go on.
 */
#include "shell/program_args.h"

#include <string>
#include <string_view>

#include "platform/program_release.h"

namespace vyx {

const char* VyxHelpText() {
  return R"(Usage: vyx [OPTION]...
Opens the VYX main window: searches files, their text and directories on
the drives of the drive map, with the request and settings of VYX.INI.

  --help, -h           this text
  --version            the program's release
The window system's own options (such as -platform NAME) are taken too.

Without a window, vyxcli runs the same searches and tools from a shell
(see vyxcli --help).
Drive letters map onto directories as VYX_DRIVES ("C=/;D=/srv/data"), the
profile key DriveMap, or the mounted file systems say.
)";
}

// The first match in order wins, so "--version --help" prints just the release. Unknown arguments
// are passed over without a message.
std::optional<int> AnswerInfoArguments(std::span<const char* const> args, std::FILE* out) {
  for (const char* arg : args) {
    const std::string_view a(arg);
    if (a == "--") break;
    if (a == "--help" || a == "-h") {
      std::fputs(VyxHelpText(), out);
      return 0;
    }
    if (a == "--version") {
      std::fputs(VersionLine("vyx").c_str(), out);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace vyx
