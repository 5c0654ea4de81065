// vyxcmd: the command processor stand-in that sessions run in place of the
// desktop's CMD.EXE and COMMAND.COM.
//
//   vyxcmd [--operand SHOWN HOST]... [/C|/K] [COMMANDS...]
//   vyxcmd --version
//
// COMMANDS (the remaining arguments joined by blanks) run first; with /K or
// without a switch a prompt then takes further commands until EXIT or the
// end of input. Each --operand gives the exact host path that the operand
// mark of its position in COMMANDS stands for, and the text shown for it.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/program_release.h"
#include "platform/session_protocol.h"
#include "vyxcmd/command_processor.h"
#include "vyxcmd/session_parameters.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs(vyx::VersionLine("vyxcmd").c_str(), stdout);
    return 0;
  }
  std::vector<vyx::ExactOperand> operands;
  int i = 1;
  for (; i < argc; ++i) {
    if (argv[i] == vyx::kSessionOperandOption) {
      if (i + 2 >= argc) {
        std::fputs("vyxcmd: --operand needs the shown text and the host path\n", stderr);
        return 2;
      }
      operands.push_back({argv[i + 1], argv[i + 2]});
      i += 2;
    } else if (argv[i] == vyx::kSessionEndOfOptions) {
      ++i;
      break;
    } else {
      break;
    }
  }
  std::string text;
  for (; i < argc; ++i) {
    if (!text.empty()) text += ' ';
    text += argv[i];
  }

  // Ctrl+C ends the program that runs, not the session.
  std::signal(SIGINT, SIG_IGN);
  vyx::ConfigureDrives();
  vyx::CommandProcessor processor(std::move(operands));
  const vyx::SessionParameters session = vyx::ReadSessionParameters(text);
  if (!session.commands.empty()) processor.RunLine(session.commands);
  if (session.keep && !processor.exit_requested()) processor.Interactive(stdin);
  return processor.error_level();
}
