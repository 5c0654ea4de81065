/*
 * Finds a font for column layouts by measuring candidates: the system's fixed font, then the
 * generic monospace family, then the public families the database calls fixed. Candidates are
 * copies of the system font, so its size carries over.
 */
#include "uikit/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

namespace vyx {

bool IsFixedWidth(const QFont& font) {
  if (QFontInfo(font).fixedPitch()) return true;
  const QFontMetricsF metrics(font);
  const qreal width = metrics.horizontalAdvance(QLatin1Char('m'));
  if (width <= 0) return false;
  // The sample mixes narrow, wide and blank characters; a single width that differs from that of
  // "m" rejects the font.
  for (const QChar c : QStringLiteral("iW.0 l|_")) {
    if (metrics.horizontalAdvance(c) != width) return false;
  }
  return true;
}

QFont FixedWidthFont() {
  const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (IsFixedWidth(font)) return font;
  QFont hinted = font;
  hinted.setStyleHint(QFont::Monospace, QFont::PreferMatch);
  hinted.setFamilies({QStringLiteral("monospace")});
  if (IsFixedWidth(hinted)) return hinted;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isFixedPitch(family) || QFontDatabase::isPrivateFamily(family)) continue;
    QFont candidate = font;
    candidate.setFamilies({family});
    if (IsFixedWidth(candidate)) return candidate;
  }
  return font;  // no fixed-width family installed at all
}

}  // namespace vyx
