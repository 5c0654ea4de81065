/*
 * Chooses, once per run, who answers the questions of a replacement: the user, nobody, or a
 * desktop that says No to each file.
 */
#include "cli/console_replacement.h"

#include <cstdio>

#include "search/search_session.h"
#include "text/replacement_run.h"

namespace vyx {

void SetUpConsoleReplacement(ConsoleAnswers answers, SearchSession& session, ConsoleDesktop& desktop, bool quiet) {
  // Installed before the test for a replacement, so a plain search carries the check as well.
  session.confirm_replacement_run = ReplacementConfirmation(session);
  if (!ReplacementRequested(session.state.text_search)) return;
  WorkingOptions& options = session.state.options;
  switch (answers) {
    case ConsoleAnswers::Yes: options.warn_on_replace_strings = 0; return;
    case ConsoleAnswers::Ask: options.warn_on_replace_strings = 1; return;
    case ConsoleAnswers::Safe:
    case ConsoleAnswers::No: break;
  }
  // Nothing is written: every file is asked for, and every answer is No.
  options.warn_on_replace_strings = 1;
  desktop.SetAnswers(ConsoleAnswers::No);
  // Takes the place of the check installed above; its question would now be answered No and the
  // run would never list its replacements.
  session.confirm_replacement_run = [] { return true; };
  if (quiet) return;
  std::fputs("vyxcli: no file is changed without --yes or --ask; each replacement is listed as not replaced\n",
             stderr);
}

}  // namespace vyx
