/*
 * Paints a push button entirely in paintEvent and leaves clicks, the space bar and the pressed
 * state to QAbstractButton. The pressed, focus and enabled states are read afresh at each paint,
 * so nothing is stored here. BevelWidth caps the bevel by the current size, while sizeHint uses
 * the uncapped one, as the size is not settled when the layout asks.
 */
#include "uikit/square_button.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace vyx {
namespace {

const QColor kWhite{255, 255, 255};
const QColor kPaleGrey{204, 204, 204};
const QColor kDarkGrey{128, 128, 128};
const QColor kGreen{0, 255, 0};
const QColor kDarkGreen{0, 128, 0};
const QColor kRed{255, 0, 0};
const QColor kDarkRed{128, 0, 0};

void Bevel(QPainter& painter, const QPolygon& polygon, const QColor& colour) {
  painter.setPen(colour);
  painter.setBrush(colour);
  painter.drawPolygon(polygon);
}

}  // namespace

SquareButton::SquareButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

int SquareButton::BevelWidth() const {
  const double pixels_per_metre = logicalDpiX() / 0.0254;
  // At 96 dpi this is 3779.5 / 500, cut to 7; a button 30 pixels high then caps it at 30 / 6 = 5.
  // The outer max keeps one pixel when a side is under 6 pixels and the cap is 0.
  const int bevel = std::max(1, static_cast<int>(pixels_per_metre / 500.0));
  return std::max(1, std::min(bevel, std::min(width(), height()) / 6));
}

QSize SquareButton::sizeHint() const {
  const QFontMetrics metrics(font());
  const int bevel = std::max(1, static_cast<int>(logicalDpiX() / 0.0254 / 500.0));
  return QSize(metrics.horizontalAdvance(text()) + 2 * bevel + 3 * metrics.averageCharWidth(),
               metrics.height() + 2 * bevel + metrics.height() / 2);
}

QSize SquareButton::minimumSizeHint() const { return sizeHint(); }

void SquareButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const int b = BevelWidth();
  const bool pressed = isDown();

  // Four bevels around the face: light from the top left when up, from the
  // bottom right when pressed.
  const QPolygon top({QPoint(0, 0), QPoint(w, 0), QPoint(w - b, b), QPoint(b, b)});
  const QPolygon left({QPoint(0, 0), QPoint(b, b), QPoint(b, h - b), QPoint(0, h)});
  const QPolygon bottom({QPoint(0, h), QPoint(b, h - b), QPoint(w - b, h - b), QPoint(w, h)});
  const QPolygon right({QPoint(w, 0), QPoint(w, h), QPoint(w - b, h - b), QPoint(w - b, b)});
  const QColor& lit = pressed ? kDarkGrey : kWhite;
  const QColor& shaded = pressed ? kPaleGrey : kDarkGrey;
  Bevel(painter, top, lit);
  Bevel(painter, left, lit);
  Bevel(painter, bottom, shaded);
  Bevel(painter, right, shaded);

  const QRect face(b, b, w - 2 * b, h - 2 * b);
  painter.fillRect(face, pressed ? kDarkGrey : kPaleGrey);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's size, hence
  // the - 1 on both sides to stay inside the widget.
  painter.drawRect(QRect(0, 0, w - 1, h - 1));
  painter.drawRect(face.adjusted(0, 0, -1, -1));

  QFont lettering = font();
  lettering.setItalic(hasFocus());
  painter.setFont(lettering);
  const QFontMetrics metrics(lettering);
  const bool enabled = isEnabled();
  const QPoint shadow(std::max(1, metrics.averageCharWidth() / 3), std::max(1, metrics.height() / 7));
  painter.setPen(enabled ? kDarkGreen : kDarkRed);
  // The shadow goes first so that the lettering lies over it. With a font 16 pixels high it sits
  // 16 / 7 = 2 pixels lower.
  painter.drawText(face.translated(shadow), Qt::AlignCenter, text());
  painter.setPen(enabled ? kGreen : kRed);
  painter.drawText(face, Qt::AlignCenter, text());
  if (!enabled) {
    painter.setPen(QPen(kRed, 1));
    painter.drawLine(face.topLeft(), face.bottomRight());
    painter.drawLine(face.bottomLeft(), face.topRight());
  }
}

}  // namespace vyx
