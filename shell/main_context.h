// What the main window's state operations work on: the search session, the
// profile, the tool flags, the controls and the menu. The main window makes
// one and passes it to the operations of counters.h, control_enabling.h,
// request_modes.h, drive_list.h, path_history.h, request_persistence.h and
// string_fields.h; all of them run in the GUI thread.
#pragma once

#include "search/search_session.h"
#include "shell/main_client.h"
#include "shell/main_controls.h"
#include "shell/main_menu.h"
#include "shell/tool_activity.h"

namespace vyx {

class Profile;

struct MainContext {
  SearchSession& session;
  Profile& profile;
  ToolActivity& tools;
  MainClient& client;
  MainControls& c;
  MainMenu& menu;

  bool close_enabled = true;  // false while a search runs: closing the window is refused
  char start_of_line = '^';   // the pattern language's line anchors, for text string 1
  char end_of_line = '$';

  SearchState& state() { return session.state; }
};

}  // namespace vyx
