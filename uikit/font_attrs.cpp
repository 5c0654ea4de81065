/*
 * Adds the size to the face and style conversions of the font dialog: points become pixels on the
 * way into a record and points again on the way out.
 */
#include "uikit/font_attrs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "uikit/font_dialog.h"

namespace vyx {

FontAttrs AttrsWithSize(const QFont& font, int dpi) {
  QFont resolved = font;
  resolved.setFamily(QFontInfo(font).family());
  FontAttrs attrs = AttrsFromFont(resolved);
  // A font sized in pixels reports -1 points; QFontInfo then supplies the real size.
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
  // The cast drops the fraction: 10 points at 96 dpi are 13.33, stored as 13.
  attrs.max_baseline_ext = static_cast<int32_t>(points * dpi / 72.0);
  attrs.ave_char_width = QFontMetrics(font).averageCharWidth();
  return attrs;
}

QFont FontWithSize(const FontAttrs& attrs, int dpi) {
  QFont font = FontFromAttrs(attrs);
  if (attrs.max_baseline_ext > 0 && dpi > 0) {
    // Rounding undoes that loss: 13 * 72 / 96 = 9.75 becomes 10.
    font.setPointSizeF(std::max(1.0, std::round(attrs.max_baseline_ext * 72.0 / dpi)));
  }
  return font;
}

int ScreenFontResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace vyx
