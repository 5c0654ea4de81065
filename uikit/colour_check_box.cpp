#include "uikit/colour_check_box.h"

#include <QCheckBox>
#include <QPalette>

namespace vyx {

void ColourCheckBox(QCheckBox& box) {
  QPalette palette = box.palette();
  const QColor& colour = box.isChecked() ? kBoxOnColour : kBoxOffColour;
  // Styles draw a check box's text with one of these two roles.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
  }
  box.setPalette(palette);
}

}  // namespace vyx
