// Keeps text strings out of the N-extreme and duplicate modes: while either
// mode is on, the five strings are empty and their fields and "Dirs only"
// are disabled, so a text search never runs together with these modes.
#pragma once

#include "records/search_state.h"

namespace vyx {

enum class TextControls { Enabled, Disabled };

// Applies the lock after the N-extreme or the duplicate mode was switched by
// its dialog; extreme_on and duplicate_on are both modes as they now stand.
// With either on: empties the five strings and their replacements, clears
// the strings 2-5 option and unchecks "Dirs only" (iDirSearch). Returns the
// state the string fields (strings 1-5 with their options and replacements)
// and "Dirs only" must take: Enabled only when neither mode is on.
TextControls ApplyTextStringLock(SearchState& state, bool extreme_on, bool duplicate_on);

}  // namespace vyx
