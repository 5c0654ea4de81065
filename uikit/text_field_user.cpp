/*
 * Draws a centred, word-wrapped text in a sunken frame, using the font and colours of the control
 * data and falling back on the widget's own font and palette. Size hints come from the unshrunk
 * FieldFont, while painting uses FittingFont, which depends on the size the layout gave, so
 * shrinking does not feed back into the layout.
 */
#include "uikit/text_field_user.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

#include "uikit/font_faces.h"

namespace vyx {
namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
// Smallest pixel size a text is shrunk to.
constexpr int kSmallestPixels = 6;

}  // namespace

TextFieldUser::TextFieldUser(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextFieldUser::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void TextFieldUser::SetControlData(const TextFieldData& data) {
  data_ = data;
  updateGeometry();
  update();
}

void TextFieldUser::SetTextColour(const QColor& colour) {
  // Lasts until the next SetControlData, which replaces the whole record.
  data_.foreground = colour;
  update();
}

QFont TextFieldUser::FieldFont() const {
  // Out of the table: the widget's own font stays.
  const std::optional<QFont> table = TableFont(data_.face_row, data_.size_column, data_.selection);
  return table ? *table : font();
}

QFont TextFieldUser::FittingFont() const {
  QFont font = FieldFont();
  const QRect inside = contentsRect();
  // A text larger than the field is drawn smaller, never cut off.
  for (int pixels = QFontInfo(font).pixelSize(); pixels > kSmallestPixels; --pixels) {
    const QRect needed = QFontMetrics(font).boundingRect(inside, kTextFlags, text_);
    if (needed.width() <= inside.width() && needed.height() <= inside.height()) break;
    font.setPixelSize(pixels - 1);
  }
  return font;
}

QSize TextFieldUser::sizeHint() const {
  const QFontMetrics metrics(FieldFont());
  const int frame = 2 * frameWidth();
  return QSize(metrics.horizontalAdvance(text_.isEmpty() ? QStringLiteral("0") : text_) + metrics.averageCharWidth() + frame,
               metrics.height() + frame);
}

QSize TextFieldUser::minimumSizeHint() const { return sizeHint(); }

void TextFieldUser::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) updateGeometry();
  QFrame::changeEvent(event);
}

void TextFieldUser::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect inside = contentsRect();
  painter.fillRect(inside, data_.background.isValid() ? data_.background : palette().color(QPalette::Base));
  if (!text_.isEmpty()) {
    painter.setFont(FittingFont());
    painter.setPen(data_.foreground.isValid() ? data_.foreground : palette().color(QPalette::WindowText));
    painter.drawText(inside, kTextFlags, text_);
  }
  // QFrame::paintEvent opens its own painter on this widget, and only one may be active at a time.
  painter.end();
  QFrame::paintEvent(event);
}

}  // namespace vyx
