// What the main window's state operations work on: the dialogs' view of the
// main window (dialog_context.h) plus its client area, controls and menu.
// The main window makes one and passes it to the operations of counters.h,
// control_enabling.h, request_modes.h, drive_list.h, path_history.h and
// request_persistence.h; all of them run in the GUI thread.
#pragma once

#include <memory>

#include "commands/command_records.h"
#include "presentation/details_records.h"
#include "shell/main_client.h"
#include "shell/main_controls.h"
#include "shell/main_menu.h"
#include "uikit/dialog_context.h"

namespace vyx {

class DetailsView;
class GuiCommandUi;

struct MainContext final : DialogContext {
  MainContext(SearchSession& session_, Profile& profile_, ToolActivity& tools_, MainClient& client_, MainMenu& menu_);
  ~MainContext() override;

  MainClient& client;
  MainControls& c;
  MainMenu& menu;

  bool close_enabled = true;  // false while a search runs: closing the window is refused
  bool busy = false;          // a search or directory tool runs (EnterBusyState .. EnterIdleState)
  bool environment_names_read = false;  // the variable list of environment mode is filled (once per window)
  CommandRecords commands;    // the commands' and launchers' records
  std::unique_ptr<GuiCommandUi> launchers;  // their dialogs; a posted Enter opens the list item

  // Found files on their way to the details view, and the view once made.
  DetailsFeed details_feed;
  DetailsView* details_view = nullptr;

  QWidget& MainWindow() override;
  StringFields String1Fields() const override;
  void EnableStringOptions(std::size_t index, bool enabled) override;
  void LockTextStrings(bool on) override;
  void UpdateMenuChecks() override;
  void ApplyConfigCheckMode(bool on) override;
  CommandRecords& Commands() override { return commands; }
  CommandUi& Launchers() override;
  void ShowHelp(int panel) override;
};

}  // namespace vyx
