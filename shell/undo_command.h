// The main window's "Undo last replacement": the menu item is usable while
// no search runs and the undo store holds a run; choosing it asks a
// question naming the run and its files, restores what can be restored and
// shows the report (every file, restored or not restored and why).
#pragma once

#include <memory>

namespace vyx {

struct MainContext;
class Profile;
class SearchSession;
class UndoRecorder;

// The recorder of the window's replacement runs (the store of the user's
// state directory, the profile's limit; a store that cannot keep an
// original asks), installed as session.undo. The window keeps it.
std::unique_ptr<UndoRecorder> InstallWindowUndo(SearchSession& session, const Profile& profile);

// Whether the session keeps originals and its store holds a run to undo.
bool UndoAvailable(const SearchSession& session);

// The menu command.
void UndoLastReplacement(MainContext& m);

}  // namespace vyx
