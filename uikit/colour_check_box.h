// The colour of a mode's "on" check box: its text is green while the box is
// checked and red while it is not, so that a switched-on mode stands out.
#pragma once

#include <QColor>

class QCheckBox;

namespace vyx {

inline const QColor kBoxOnColour{0, 146, 85};
inline const QColor kBoxOffColour{226, 5, 5};

// Gives box's text the colour of its current state.
void ColourCheckBox(QCheckBox& box);

}  // namespace vyx
