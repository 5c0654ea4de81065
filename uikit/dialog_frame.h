// The frame of the program's dialog windows, as the dialogs of a desktop
// application have it: a title bar with the close button alone (no
// minimise or maximise button), and a window at least as wide as its
// title needs, so that the window manager shows the whole title.
#pragma once

#include <QString>

class QWidget;

namespace vyx {

// The width a title bar needs for title: the text in the title font plus
// room for the window's icon and the close button.
int TitleBarWidth(const QString& title);

// Makes window (a top-level window of type Qt::Dialog) a dialog frame:
// title, system menu and close button only; its minimum width is raised to
// TitleBarWidth of its title (and the window widened to it). Call after
// the title is set and the controls are laid out, before the window shows.
void FitDialogFrame(QWidget& window);

}  // namespace vyx
