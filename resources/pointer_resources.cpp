// The mouse pointers of the resource library, drawn for this program
// (resources/icons/make_icons.py).
#include <span>

#include "resources/icons/image_31.xpm"
#include "resources/pointer_table.h"

namespace vyx::res {
namespace {

struct PointerEntry {
  int id;
  std::span<const char* const> lines;
};

const PointerEntry kPointers[] = {
    {31, image_31_xpm},  // the application killer
};

}  // namespace

std::span<const char* const> PointerLines(int id) {
  for (const PointerEntry& entry : kPointers) {
    if (entry.id == id) return entry.lines;
  }
  return {};
}

}  // namespace vyx::res
