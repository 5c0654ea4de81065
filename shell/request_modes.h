// The two modes of the main window's request: environment mode (search the
// directories of an environment variable instead of drives) and big list
// mode (the output list fills the window, the request controls hide).
#pragma once

namespace vyx {

struct MainContext;

// Follows the "Environment" box. On: drive list and path disabled (path
// emptied), Search enabled, the variable combo filled from CONFIG.SYS's SET
// lines (disabled in the CONFIG.SYS check mode), "No subdirs" checked and
// disabled, "Dirs only" unchecked and disabled. Off: the combo emptied and
// disabled, drive list, path, "No subdirs" and "Dirs only" enabled, Search
// only with a drive selected, "No subdirs" unchecked.
void SetEnvironmentMode(MainContext& m);

// Follows the "Dirs only" box: iDirSearch from it; on, text string 1 and
// its replacement are emptied and the controls of the text search locked
// (EnableForDirSearch); off, they are given back.
void SetDirSearchMode(MainContext& m);

// Follows the "Big listbox" box: on, the request controls hide and the output
// list takes 0, 0, 320 x 210 units; off, it goes back to 60, 4, 260 x 114.
void SetBigList(MainContext& m);

// Shows or hides every request control (all but the output list, the push
// button columns and "Big listbox").
void ShowRequestControls(MainContext& m, bool visible);

}  // namespace vyx
