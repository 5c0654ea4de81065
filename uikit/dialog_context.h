// The main window's context record as the dialogs of every subsystem see it:
// the search session, the profile, the tools' activity flags, the pattern
// language's line anchors, and the few main-window effects a dialog may ask
// for. The main window implements it; dialogs never include the main
// window's own headers. Everything here runs in the GUI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/tool_activity.h"
#include "search/search_session.h"

class QWidget;

namespace vyx {

class CommandUi;
class Profile;
struct CommandRecords;
struct StringFields;

class DialogContext {
 public:
  DialogContext(SearchSession& session_, Profile& profile_, ToolActivity& tools_)
      : session(session_), profile(profile_), tools(tools_) {}
  DialogContext(const DialogContext&) = delete;
  DialogContext& operator=(const DialogContext&) = delete;
  virtual ~DialogContext() = default;

  SearchSession& session;
  Profile& profile;
  ToolActivity& tools;
  char start_of_line = '^';  // the pattern language's line anchors, for text string 1
  char end_of_line = '$';
  int32_t system_info_refresh_ms = 1000;  // the system information window's memory refresh interval

  SearchState& state() { return session.state; }

  // The main window, owner and placing reference of dialogs.
  virtual QWidget& MainWindow() = 0;

  // The fields and option boxes of text string 1 in the main window.
  virtual StringFields String1Fields() const = 0;

  // Enables or disables the option boxes of text string index (0 = string 1)
  // where the main window shows them.
  virtual void EnableStringOptions(std::size_t index, bool enabled) = 0;

  // The lock that keeps text strings out of the duplicate and N-extreme modes.
  virtual void LockTextStrings(bool on) = 0;

  // Check marks of the request menu items from the request records.
  virtual void UpdateMenuChecks() = 0;

  // Puts the main window into the CONFIG.SYS check mode (on) or out of it:
  // the text string fields cleared and disabled (or enabled again), the
  // "Environment" box set accordingly with its controls, the menu marks.
  virtual void ApplyConfigCheckMode(bool on) = 0;

  // The records of the commands and launchers, kept for the program's run.
  virtual CommandRecords& Commands() = 0;

  // The dialogs the launchers ask through, shown over the main window.
  virtual CommandUi& Launchers() = 0;

  // Shows a panel of the help library (F1 in a dialog).
  virtual void ShowHelp(int panel) = 0;
};

}  // namespace vyx
