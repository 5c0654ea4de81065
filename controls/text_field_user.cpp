/*
 * Gives a label the look of a sunken, right-aligned field and recolours its text through its own
 * palette.
 */
#include "controls/text_field_user.h"

#include <QPalette>

namespace vyx {

TextFieldUser::TextFieldUser(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setIndent(2);
}

void TextFieldUser::SetTextColour(const QColor& colour) {
  colour_ = colour;
  QPalette p = palette();
  // A fresh QPalette supplies the default, since palette() already holds any earlier colour.
  p.setColor(QPalette::WindowText, colour.isValid() ? colour : QPalette().color(QPalette::WindowText));
  setPalette(p);
}

}  // namespace vyx
