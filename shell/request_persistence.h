// The request the main window keeps between runs in VYX.INI: the pattern,
// the path history, text string 1 and its replacement, the selected drives
// and the "Show icons" and "WPS Folder" boxes.
#pragma once

#include "platform/dos_types.h"

namespace vyx {

struct MainContext;

// Puts the stored request into the controls (once, when the window is made):
// "DosPattern" ("*" when missing), "PathItems" with its selected entry shown
// in the path field, "SearchText", "ReplaceText", the drives of "Drives"
// that still exist, "Icons" and "WPSFolder".
void RestoreRequest(MainContext& m);

// Stores the request (once, at exit): the typed path goes into the history
// first; the history's index is that of the first selected drive with the
// typed path (0xFFFF when not in it). Returns the profile write's code.
APIRET SaveRequest(MainContext& m);

}  // namespace vyx
