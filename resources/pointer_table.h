// The mouse pointers inside the resource library (not part of its interface).
#pragma once

#include <span>

namespace vyx::res {

// The XPM lines of the pointer with this id; empty when there is none.
std::span<const char* const> PointerLines(int id);

}  // namespace vyx::res
