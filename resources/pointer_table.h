// The mouse pointers and bitmaps inside the resource library (not part of
// its interface).
#pragma once

#include <span>

namespace vyx::res {

// The XPM lines of the pointer with this id; empty when there is none.
std::span<const char* const> PointerLines(int id);
// The XPM lines of the bitmap with this id; empty when there is none.
std::span<const char* const> BitmapLines(int id);

}  // namespace vyx::res
