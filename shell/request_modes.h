// The two modes of the main window's request: environment mode (search the
// directories of an environment variable instead of drives) and big list
// mode (the output list fills the window, the request controls hide).
#pragma once

namespace vyx {

struct MainContext;

// Follows the "Environment" box. On: drive list, path and Path button
// disabled (path emptied), "HD only" disabled, Search enabled, the variable
// combo filled from CONFIG.SYS's SET lines (disabled in the CONFIG.SYS
// check mode), "No subdirs" checked and disabled, "Dirs only" unchecked and
// disabled. Off: the combo emptied and disabled, drive list, path, Path
// button, "HD only", "No subdirs" and "Dirs only" enabled, Search only with
// a drive selected, "No subdirs" unchecked.
void SetEnvironmentMode(MainContext& m);

// Follows the "Dirs only" box: iDirSearch from it; on, the record forgets
// text string 1 and the controls of the text search are locked
// (EnableForDirSearch) with the typed texts kept in their fields; off, they
// are given back and string 1 is read from its fields again.
void SetDirSearchMode(MainContext& m);

// Reads string 1 into the record for a search: from its fields, or none
// while "Dirs only" is checked (directories are not searched for text).
void ReadString1(MainContext& m);

// Follows the "Big listbox" box: on, the request controls hide and the output
// list takes 0, 0, 320 x 210 units; off, it goes back to 60, 4, 260 x 114.
void SetBigList(MainContext& m);

// Shows or hides every request control (all but the output list, the push
// button columns and "Big listbox").
void ShowRequestControls(MainContext& m, bool visible);

}  // namespace vyx
