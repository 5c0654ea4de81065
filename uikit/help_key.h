// F1 in a dialog or tool window: the window's own panel of the help library.
#pragma once

class QWidget;

namespace vyx {

class DialogContext;

// F1 anywhere in window (a shortcut of the window) shows help panel
// `panel` through m. m must outlive window.
void AddHelpKey(QWidget& window, DialogContext& m, int panel);

}  // namespace vyx
