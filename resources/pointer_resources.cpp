// The mouse pointers and bitmaps of the resource library, drawn for this
// program (resources/icons/make_icons.py).
#include <span>

#include "resources/icons/image_31.xpm"
#include "resources/icons/image_50.xpm"
#include "resources/icons/image_51.xpm"
#include "resources/pointer_table.h"

namespace vyx::res {
namespace {

struct ImageEntry {
  int id;
  std::span<const char* const> lines;
};

const ImageEntry kPointers[] = {
    {31, image_31_xpm},  // the application killer
};

const ImageEntry kBitmaps[] = {
    {50, image_50_xpm},  // the bubble-help balloon's mask
    {51, image_51_xpm},  // the bubble-help balloon
};

std::span<const char* const> Find(std::span<const ImageEntry> table, int id) {
  for (const ImageEntry& entry : table) {
    if (entry.id == id) return entry.lines;
  }
  return {};
}

}  // namespace

std::span<const char* const> PointerLines(int id) { return Find(kPointers, id); }

std::span<const char* const> BitmapLines(int id) { return Find(kBitmaps, id); }

}  // namespace vyx::res
