// The square push button of the program's dialogs: a bevelled grey button
// with green lettering over a dark green shadow (red over dark red, and a
// cross over the face, when disabled); the lettering turns italic while the
// button has the focus. It is clicked by the mouse (pressed and released
// inside it) or by the space bar, once, when the key comes up.
#pragma once

#include <QAbstractButton>

namespace vyx {

class SquareButton final : public QAbstractButton {
  Q_OBJECT
 public:
  explicit SquareButton(const QString& text, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Width of the bevels: the screen's resolution in pixels per metre / 500,
  // at most a sixth of the button's smaller side.
  int BevelWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vyx
