// Every control that takes the keyboard focus shows it. Check boxes and
// radio buttons get a frame around their text (around the box when they
// have none), push buttons a frame inside their face; every other control
// shows its focus as the desktop's style draws it. (The styles draw the
// focus only after the Tab key itself moved it inside a window; the
// program moves the focus on its own, and a keyboard user must see it from
// the first control on.) The square button shows its focus itself, in
// italic lettering.
#pragma once

#include <QProxyStyle>

namespace vyx {

class KeyboardFocusStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  // Draws like `base` (owned; nullptr: the application's default style).
  explicit KeyboardFocusStyle(QStyle* base = nullptr);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// Puts KeyboardFocusStyle over the application's style (once; later calls
// change nothing). GUI thread, after the QApplication exists.
void ShowKeyboardFocus();

}  // namespace vyx
