#include "uikit/font_attrs.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace vyx {
namespace {

constexpr uint16_t kRecordLength = 56;
constexpr uint16_t kCodePage = 850;

}  // namespace

FontAttrs FontAttrsOf(const QFont& font, int dpi) {
  FontAttrs attrs;
  attrs.record_length = kRecordLength;
  // The family the font resolves to, so that an alias ("Monospace") is
  // kept as the real face it stood for when it was chosen.
  std::string face = QFontInfo(font).family().toStdString();
  if (face.size() >= kFaceNameSize) face.resize(kFaceNameSize - 1);
  attrs.face_name = face;
  if (font.italic()) attrs.selection |= kFontSelItalic;
  if (font.underline()) attrs.selection |= kFontSelUnderscore;
  if (font.strikeOut()) attrs.selection |= kFontSelStrikeout;
  if (font.bold()) attrs.selection |= kFontSelBold;
  attrs.code_page = kCodePage;
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
  attrs.max_baseline_ext = static_cast<int32_t>(std::lround(points * dpi / 72.0));
  attrs.ave_char_width = QFontMetrics(font).averageCharWidth();
  return attrs;
}

QFont FontOf(const FontAttrs& attrs, int dpi) {
  QFont font(QString::fromStdString(attrs.face_name));
  if (attrs.max_baseline_ext > 0 && dpi > 0) {
    const double points = attrs.max_baseline_ext * 72.0 / dpi;
    font.setPointSizeF(std::max(1.0, std::round(points)));
  }
  font.setItalic((attrs.selection & kFontSelItalic) != 0);
  font.setUnderline((attrs.selection & kFontSelUnderscore) != 0);
  font.setStrikeOut((attrs.selection & kFontSelStrikeout) != 0);
  font.setBold((attrs.selection & kFontSelBold) != 0);
  return font;
}

int ScreenFontResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace vyx
