#include "uikit/place_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vyx {

QPoint PlacedPosition(QSize dialog, const QRect& reference, const QRect& screen, PlaceHow how) {
  QPoint at = how == PlaceHow::AlignTopLeft
                  ? reference.topLeft()
                  : QPoint(reference.x() + (reference.width() - dialog.width()) / 2,
                           reference.y() + (reference.height() - dialog.height()) / 2);
  // Past the right or bottom edge: move back until it fits; never above or
  // left of the screen's corner.
  at.setX(std::min(at.x(), screen.right() + 1 - dialog.width()));
  at.setY(std::min(at.y(), screen.bottom() + 1 - dialog.height()));
  at.setX(std::max(at.x(), screen.left()));
  at.setY(std::max(at.y(), screen.top()));
  return at;
}

void PlaceDialog(QWidget& dialog, const QRect& reference, PlaceHow how) {
  const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  dialog.move(PlacedPosition(dialog.frameGeometry().size(), reference, area, how));
}

void PlaceDialog(QWidget& dialog, const QWidget& reference, PlaceHow how) {
  PlaceDialog(dialog, reference.frameGeometry(), how);
}

}  // namespace vyx
