// How the console front end runs a replacement: with --yes every file is
// written without asking; with --ask the start warning and each file's
// question are asked on the terminal; otherwise (by default and with --no)
// no file is written: the run starts without its warning and each file's
// question is answered No, so every replacement is listed as not replaced.
#pragma once

#include "cli/console_desktop.h"

namespace vyx {

class SearchSession;

// Installs the replacement's start check into session and, when the
// request replaces text, sets "WarnOnReplaceStrings" and the desktop's
// answers as above; unless quiet, says on stderr that nothing is written.
// Call after the command-line options were applied.
void SetUpConsoleReplacement(ConsoleAnswers answers, SearchSession& session, ConsoleDesktop& desktop,
                             bool quiet = false);

}  // namespace vyx
