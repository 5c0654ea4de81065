// Bubble help on or off for the whole program: while it is off, no window
// shows the help bubbles (tool tips) of its controls.
#pragma once

namespace vyx {

// Switches bubble help on or off (on by default).
void ShowBubbleHelp(bool on);
bool BubbleHelpShown();

}  // namespace vyx
