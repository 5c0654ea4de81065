/*
 * Draws one line of the output list into a given rectangle. LookOf chooses colours and drawing
 * mode from the line's first two bytes; Paint then fills the background, adds the icon of a file
 * line and writes the text. A line with readable found-text fields goes to DrawFoundLine, which
 * writes it whole and then paints the found part over it. Font and metrics must change together,
 * as SetFont does, or the measured positions would not fit the drawn text. Text buffers and pens
 * are kept between calls for reuse.
 */
#include "shell/output_line_painter.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <algorithm>
#include <cmath>

#include "results/found_line_fields.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

using namespace list_colours;

// Plain range tests do not depend on the locale and, unlike std::isalpha, accept negative char
// values.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

LineLook LookOf(std::string_view line, bool selected) {
  LineLook look;
  look.back = selected ? kBlack : kPaleGrey;
  look.found_back = look.back;
  look.text = selected ? kRed : kBlack;
  look.found_text = look.text;
  // A line shorter than two bytes gives a shorter head, so a lone "+" does not match "+ " and
  // keeps the default look.
  const std::string_view head = line.substr(0, 2);
  if (line.size() >= 2 && IsAsciiLetter(line[0]) && line[1] == ':') {
    look.file = true;
    look.text = selected ? kGreen : kDarkBlue;
  } else if (head == "=>") {
    look.found_drawing = true;
    look.text = selected ? kRed : kDarkPink;
    look.found_text = selected ? kRed : kWhite;
  } else if (head == "<=") {
    look.found_drawing = true;
    look.text = selected ? kRed : kBrown;
    look.found_text = selected ? kRed : kYellow;
  } else if (head == "+ ") {
    look.found_drawing = true;
    look.text = selected ? kRed : kDarkCyan;
    look.found_text = look.text;
  } else if (head == "- ") {
    // Selected, the line shows as it is, its digit fields included.
    look.found_drawing = !selected;
    look.text = selected ? kRed : kDarkCyan;
    look.found_text = look.text;
  } else if (head == "??") {
    look.text = kRed;
  } else if (head == "!!") {
    look.text = selected ? kRed : kDarkGreen;
  }
  return look;
}

OutputLinePainter::OutputLinePainter(const QFont& font) : font_(font), metrics_(font) {}

void OutputLinePainter::SetFont(const QFont& font) {
  font_ = font;
  metrics_ = QFontMetrics(font);
}

int OutputLinePainter::RowHeight() const { return metrics_.height() + 2; }

// Estimates the width from the byte count without measuring the text: 100 bytes at an average of 7
// pixels give 770, and a font height of 15 makes that 787 without icons. The cap at 1048576 bytes
// keeps the result within int for ordinary fonts.
int OutputLinePainter::RowWidth(std::size_t bytes, bool icons) const {
  const double text = static_cast<double>(std::min<std::size_t>(bytes, 1u << 20)) * metrics_.averageCharWidth() * 1.1;
  const int start = icons ? IconTextStart(RowHeight()) : 0;
  return start + static_cast<int>(text) + metrics_.height() + 2;
}

// Makes a pen at the first use of a colour and finds it again by its RGB value. Alpha is not part
// of the key, so colours differing only in alpha share a pen.
const QPen& OutputLinePainter::PenOf(const QColor& colour) {
  const QRgb rgb = colour.rgb();
  for (const auto& [key, pen] : pens_) {
    if (key == rgb) return pen;
  }
  pens_.emplace_back(rgb, QPen(colour));
  return pens_.back().second;
}

// Centres the font height in the row: top 40, row height 17, font height 15 and ascent 12 give 40
// + 1 + 12 = 53.
int OutputLinePainter::Baseline(const QRect& rect) const {
  return rect.top() + (rect.height() - metrics_.height()) / 2 + metrics_.ascent();
}

void OutputLinePainter::Paint(QPainter& painter, const QRect& rect, std::string_view line, bool selected,
                              const QPixmap* icon) {
  const LineLook look = LookOf(line, selected);
  painter.fillRect(rect, look.back);
  if (painter.font() != font_) painter.setFont(font_);
  int x = rect.left();
  if (look.file && icon && !icon->isNull()) {
    const int side = IconSide(rect.height());
    // With side 16 the icon fills the inner 14 x 14 pixels. The frame is drawn from a 15 x 15
    // rectangle, because drawRect with a one pixel pen covers one pixel more each way.
    const QRect square(rect.left(), rect.top() + (rect.height() - side) / 2, side, side);
    painter.drawPixmap(square.adjusted(1, 1, -1, -1), *icon);
    painter.setPen(PenOf(selected ? kBlack : kPaleGrey));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    x += IconTextStart(rect.height());
  }
  // DrawFoundLine dereferences these fields unchecked, so a line without them must take the plain
  // path below.
  if (look.found_drawing && ReadFoundLineFields(line)) {
    DrawFoundLine(painter, rect, x, line, look);
    return;
  }
  text_.resize(0);
  AppendDisplayText(text_, line);
  painter.setPen(PenOf(look.text));
  painter.drawText(QPoint(x, Baseline(rect)), text_);
}

void OutputLinePainter::DrawFoundLine(QPainter& painter, const QRect& rect, int x, std::string_view line,
                                      const LineLook& look) {
  const FoundLineFields fields = *ReadFoundLineFields(line);
  const ShownPieces pieces = ShownFoundLine(line);
  const std::size_t shown_size = pieces.prefix.size() + pieces.rest.size();
  // Keeps the range inside the shown line: of 50 bytes, fields 45 to 60 become 45 to 50, and 70 to
  // 80 become the empty range 50 to 50, which highlights nothing.
  const std::size_t start = std::min(fields.start, shown_size);
  const std::size_t end = std::clamp(fields.end, start, shown_size);

  // The shown line, with the positions of the found text's first byte and
  // of the byte behind it in the decoded text (a byte offset and a
  // character index differ where the line holds UTF-8).
  text_.resize(0);
  qsizetype found_from = 0;
  qsizetype found_to = 0;
  const auto append_bytes = [&](std::size_t from, std::size_t to) {
    // Bytes from .. to of the shown line, which is prefix then rest.
    const std::size_t prefix_size = pieces.prefix.size();
    // A range may cross the seam: with a prefix of 10 bytes, 8 to 14 takes the prefix's last two
    // bytes and then the first four of rest.
    if (from < prefix_size) {
      AppendDisplayText(text_, pieces.prefix.substr(from, std::min(to, prefix_size) - from));
      from = std::min(to, prefix_size);
    }
    if (from < to) AppendDisplayText(text_, pieces.rest.substr(from - prefix_size, to - from));
  };
  append_bytes(0, start);
  found_from = text_.size();
  append_bytes(start, end);
  found_to = text_.size();
  append_bytes(end, shown_size);

  const int baseline = Baseline(rect);
  painter.setPen(PenOf(look.text));
  painter.drawText(QPoint(x, baseline), text_);
  if (found_to <= found_from) return;

  const int found_x = x + metrics_.horizontalAdvance(text_, static_cast<int>(found_from));
  found_.resize(0);
  found_.append(QStringView(text_).mid(found_from, found_to - found_from));
  const int found_width = metrics_.horizontalAdvance(found_);
  // The fill wipes out the found characters already drawn in the line's colour, so the second
  // drawing does not lie on top of them.
  painter.fillRect(QRect(found_x, rect.top(), found_width, rect.height()), look.found_back);
  painter.setPen(PenOf(look.found_text));
  painter.drawText(QPoint(found_x, baseline), found_);
}

}  // namespace vyx
