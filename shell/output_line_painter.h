// Drawing one line of the output list: the colour of a line tells its kind
// (file names, found lines with the found text picked out, replaced lines,
// context lines, warnings, notes), selected lines are drawn on black, and a
// file line may carry its file's icon in a square at its left edge. A
// found-line display hides its two column fields and draws the characters
// between the columns in the found text's colours.
//
// The painter keeps its text buffers between lines: once they are large
// enough, painting a line allocates nothing of its own.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QString>

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;
class QPixmap;
class QRect;

namespace vyx {

// The colours of one line.
struct LineLook {
  QColor text;
  QColor back;
  QColor found_text;  // the found text's colours (found-line drawing only)
  QColor found_back;
  bool found_drawing = false;  // the column fields are hidden and the found text picked out
  bool file = false;           // a file line (may carry an icon)
};

// The look of line (its bytes) when selected or not.
LineLook LookOf(std::string_view line, bool selected);

// The named colours of the list.
namespace list_colours {
inline const QColor kPaleGrey{204, 204, 204};
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kDarkBlue{0, 0, 128};
inline const QColor kGreen{0, 255, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kDarkPink{128, 0, 128};
inline const QColor kBrown{128, 128, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kDarkCyan{0, 128, 128};
inline const QColor kDarkGreen{0, 128, 0};
}  // namespace list_colours

class OutputLinePainter {
 public:
  explicit OutputLinePainter(const QFont& font);

  void SetFont(const QFont& font);
  const QFont& font() const { return font_; }

  // Height of every row: the font's line height plus 2.
  int RowHeight() const;
  // Width of a row that holds `bytes` characters: the text at 1.1 times the
  // average character width, with room for the icon square when icons show.
  int RowWidth(std::size_t bytes, bool icons) const;
  // Where the text of a file line with an icon starts: 1.5 row heights in.
  static int IconTextStart(int row_height) { return row_height * 3 / 2; }
  // Side of the icon square: 95% of the row height.
  static int IconSide(int row_height) { return row_height * 95 / 100; }

  // Paints line into rect. icon: the file's picture for a file line when
  // icons are on (drawn stretched into the square), else nullptr.
  void Paint(QPainter& painter, const QRect& rect, std::string_view line, bool selected, const QPixmap* icon);

 private:
  void DrawFoundLine(QPainter& painter, const QRect& rect, int x, std::string_view line, const LineLook& look);
  int Baseline(const QRect& rect) const;
  // A pen of colour, made once (a pen made for every line would cost an allocation).
  const QPen& PenOf(const QColor& colour);

  QFont font_;
  QFontMetrics metrics_;
  QString text_;   // the line as shown
  QString found_;  // its found text
  std::vector<std::pair<QRgb, QPen>> pens_;
};

}  // namespace vyx
