#pragma once

#include <QFont>

namespace vyx {

// True when every character of `font` advances by the same width, measured
// (some fixed-width fonts do not declare themselves fixed in their tables).
bool IsFixedWidth(const QFont& font);

// The desktop's fixed-width font when it is fixed-width; otherwise the same
// size in the first installed family that is. Lists, hex fields and the
// date template line their columns up with it.
QFont FixedWidthFont();

}  // namespace vyx
