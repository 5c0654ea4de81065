// Where a dialog opens: centred on a reference rectangle, or with its left
// and top edges on the reference's, and always wholly on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vyx {

enum class PlaceHow {
  CentreOnWindow = 1,     // centred on the reference window
  CentreOnSavedMain = 2,  // centred on the main window's saved place ("WindowPos")
  AlignTopLeft = 3,       // left and top edges on the reference window's
};

// The top left corner that keeps a window's frame (screen coordinates)
// wholly on screen: moved left and up as far as needed to leave no edge
// past the right or bottom, but never above or left of the screen's corner.
QPoint KeepOnScreen(const QRect& frame, const QRect& screen);

// The top left corner (screen coordinates) of a dialog of size `dialog`
// placed against `reference` on `screen`.
QPoint PlacedPosition(QSize dialog, const QRect& reference, const QRect& screen, PlaceHow how);

// Moves dialog against reference, a rectangle in screen coordinates (the
// reference window's frame, or the saved main window place). A window of
// type Qt::Dialog first gets the dialog frame (FitDialogFrame): no minimise
// or maximise button, at least as wide as its title; other windows keep
// their size.
void PlaceDialog(QWidget& dialog, const QRect& reference, PlaceHow how);

// The same against a window's frame.
void PlaceDialog(QWidget& dialog, const QWidget& reference, PlaceHow how);

}  // namespace vyx
