#include "uikit/place_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "uikit/dialog_frame.h"

namespace vyx {

QPoint KeepOnScreen(const QRect& frame, const QRect& screen) {
  QPoint at = frame.topLeft();
  // Past the right or bottom edge: move back until it fits; never above or
  // left of the screen's corner.
  at.setX(std::min(at.x(), screen.right() + 1 - frame.width()));
  at.setY(std::min(at.y(), screen.bottom() + 1 - frame.height()));
  at.setX(std::max(at.x(), screen.left()));
  at.setY(std::max(at.y(), screen.top()));
  return at;
}

QPoint PlacedPosition(QSize dialog, const QRect& reference, const QRect& screen, PlaceHow how) {
  const QPoint at = how == PlaceHow::AlignTopLeft
                        ? reference.topLeft()
                        : QPoint(reference.x() + (reference.width() - dialog.width()) / 2,
                                 reference.y() + (reference.height() - dialog.height()) / 2);
  return KeepOnScreen(QRect(at, dialog), screen);
}

void PlaceDialog(QWidget& dialog, const QRect& reference, PlaceHow how) {
  // A dialog gets its frame and the width its title needs first: the size
  // decides the place.
  if (dialog.windowType() == Qt::Dialog) FitDialogFrame(dialog);
  const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  dialog.move(PlacedPosition(dialog.frameGeometry().size(), reference, area, how));
}

void PlaceDialog(QWidget& dialog, const QWidget& reference, PlaceHow how) {
  PlaceDialog(dialog, reference.frameGeometry(), how);
}

}  // namespace vyx
