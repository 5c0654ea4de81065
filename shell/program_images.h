// The program's own pictures by resource id: the frame icon (1), the product
// information picture (2, 100 x 100) and the images of the icon push
// buttons (5-23). Drawn for this program (resources/icons).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vyx {

// The picture with this id; a null pixmap for an id without one.
QPixmap ProgramImage(int id);

// The same as an icon.
QIcon ProgramIcon(int id);

}  // namespace vyx
