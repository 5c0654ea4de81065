/*
 * Scales a font's layout units to pixels and flips the vertical axis for Qt.
 */
#include "shell/layout_units.h"

#include <QFontMetrics>

namespace vyx {

LayoutUnits LayoutUnits::ForFont(const QFont& font) {
  const QFontMetrics metrics(font);
  return LayoutUnits(metrics.averageCharWidth(), metrics.height());
}

QRect LayoutUnits::ToPixels(const UnitRect& r, int client_height) const {
  const int left = Width(r.x);
  // Rounding edges, not extents, keeps neighbours flush: with character width 7, units 1 to 2 give
  // 3 - 1 = 2.
  const int width = Width(r.x + r.cx) - left;
  const int bottom = Height(r.y);
  const int height = Height(r.y + r.cy) - bottom;
  return QRect(left, client_height - bottom - height, width, height);
}

}  // namespace vyx
