/*
 * Decides whether the program may end and, if so, shuts the main window's work down in a fixed
 * order. The two refusals come first, so a return of 0 leaves the folder, help, stop requests and
 * timer as they were.
 */
#include "shell/exit_checks.h"

#include <QListWidget>

#include "uikit/bubble_help.h"
#include "maintenance/system_services.h"
#include "presentation/results_folder.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"
#include "shell/main_context.h"
#include "shell/main_window.h"
#include "shell/request_persistence.h"

namespace vyx {

int ExitChecks(MainWindow& owner) {
  ToolActivity& tools = owner.tools();
  tools.sTerminatePrintThread = 1;  // running print threads hurry
  if (const int32_t threads = tools.ulPrintThreadCount; threads != 0) {
    // The three inserts keep the grammar right: 1 gives "1 thread open which spools", 2 gives "2
    // threads open which spool".
    ErrorBoxFormat(
        "You have %ld thread%s open which spool%s the search results. Run VYX V7.5c until the spooling is done.",
        static_cast<long>(threads), threads == 1 ? "" : "s", threads == 1 ? "s" : "");
    return 0;
  }
  if (tools.folder_filling) {
    ErrorBox(
        "You are filling the VYX search results folder. You must stop this action before you can exit VYX. Stop the "
        "action by pressing the cancel push button.");
    return 0;
  }
  owner.resultsFolder().Finish();  // an open folder gets its write permission back
  owner.DestroyHelp();
  owner.session().state.stop.SetAll();

  MainContext& m = owner.context();
  SaveRequest(m);
  m.c.hwndDrivesLbox->clear();
  BubbleHelp::Stop(owner);

  owner.StopCounterTimer();
  owner.SavePlace();
  // Rebooting comes last, when the request and the window's place are already saved; the command
  // is read from the profile just for this case.
  if (owner.iReboot == 1) RebootSystem(ReadString(owner.profile(), profile_keys::kRebootCommand));
  return 1;
}

}  // namespace vyx
