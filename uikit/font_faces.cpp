/*
 * Turns a table cell into a QFont: the row selects a family, the column a point size, and flag
 * bits add the style. A row's family is the first installed name of a preference list, or else
 * what a fallback font resolves to. The families are worked out once, on the first valid or
 * invalid request, and kept for the process, so a font installed later goes unnoticed. That first
 * call needs a running QGuiApplication, as the font database does.
 */
#include "uikit/font_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <array>

#include "uikit/fixed_font.h"

namespace vyx {
namespace {

constexpr std::array<int, kSizeColumns> kPoints = {8, 10, 12, 14, 18, 24};

// Selection flags of the font attributes record.
constexpr uint16_t kSelItalic = 0x0001;
constexpr uint16_t kSelUnderscore = 0x0002;
constexpr uint16_t kSelStrikeout = 0x0010;
// The flags combine: 0x0021 is bold and italic.
constexpr uint16_t kSelBold = 0x0020;

// The first of the candidates that is installed (and fixed-width when
// asked), else the family that the fallback font resolves to.
QString FirstInstalled(std::initializer_list<const char*> candidates, bool fixed, const QFont& fallback) {
  const QStringList installed = QFontDatabase::families();
  for (const char* name : candidates) {
    const QString family = QString::fromLatin1(name);
    // The match ignores case, but the candidate's spelling is what the caller gets back.
    if (installed.contains(family, Qt::CaseInsensitive) && (!fixed || QFontDatabase::isFixedPitch(family))) {
      return family;
    }
  }
  // The fixed-width test is not applied here, so a caller that asks for fixed must pass a fallback
  // that already is, as row 1 does with FixedWidthFont.
  return QFontInfo(fallback).family();
}

QString MapFace(int row) {
  switch (row) {
    case 0:  // "System Proportional"
      return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    case 1:  // "Courier"
      return FirstInstalled({"Courier New", "Courier", "Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono",
                             "Noto Mono", "FreeMono"},
                            true, FixedWidthFont());
    case 2: {  // "Helv"
      QFont sans;
      sans.setStyleHint(QFont::SansSerif);
      return FirstInstalled({"Helvetica", "Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans", "Noto Sans",
                             "FreeSans"},
                            false, sans);
    }
    case 3: {  // "Tms Rmn"
      QFont serif;
      serif.setStyleHint(QFont::Serif);
      return FirstInstalled({"Times New Roman", "Times", "Liberation Serif", "Nimbus Roman", "DejaVu Serif",
                             "Noto Serif", "FreeSerif"},
                            false, serif);
    }
    default:
      return {};
  }
}

}  // namespace

QString FaceFamily(int row) {
  // Raising kFaceRows alone would leave the new row's family empty; it also needs a MapFace call
  // here and a case there.
  static const std::array<QString, kFaceRows> families = {MapFace(0), MapFace(1), MapFace(2), MapFace(3)};
  return row >= 0 && row < kFaceRows ? families[static_cast<std::size_t>(row)] : QString();
}

int ColumnPoints(int column) {
  return column >= 0 && column < kSizeColumns ? kPoints[static_cast<std::size_t>(column)] : 0;
}

std::optional<QFont> TableFont(int row, int column, uint16_t selection) {
  // Checked before the look-ups, whose out-of-range answers, an empty family and 0 points, would
  // not make a usable font.
  if (row < 0 || row >= kFaceRows || column < 0 || column >= kSizeColumns) return std::nullopt;
  QFont font(FaceFamily(row));
  // The hint steers Qt to a typewriter face if it has to substitute the family.
  if (row == 1) font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(ColumnPoints(column));
  font.setItalic((selection & kSelItalic) != 0);
  font.setUnderline((selection & kSelUnderscore) != 0);
  font.setStrikeOut((selection & kSelStrikeout) != 0);
  font.setBold((selection & kSelBold) != 0);
  return font;
}

}  // namespace vyx
