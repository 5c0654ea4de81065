/*
 * Looks up pictures compiled into the program by number. A linear search over a fixed table finds
 * the XPM data, from which a pixmap is built anew on each call, so a caller that draws often does
 * better to keep the result.
 */
#include "shell/program_images.h"

#include "resources/icons/image_01.xpm"
#include "resources/icons/image_02.xpm"
#include "resources/icons/image_05.xpm"
#include "resources/icons/image_06.xpm"
#include "resources/icons/image_07.xpm"
#include "resources/icons/image_08.xpm"
#include "resources/icons/image_09.xpm"
#include "resources/icons/image_10.xpm"
#include "resources/icons/image_11.xpm"
#include "resources/icons/image_12.xpm"
#include "resources/icons/image_13.xpm"
#include "resources/icons/image_14.xpm"
#include "resources/icons/image_15.xpm"
#include "resources/icons/image_16.xpm"
#include "resources/icons/image_17.xpm"
#include "resources/icons/image_18.xpm"
#include "resources/icons/image_19.xpm"
#include "resources/icons/image_20.xpm"
#include "resources/icons/image_21.xpm"
#include "resources/icons/image_22.xpm"
#include "resources/icons/image_23.xpm"

namespace vyx {
namespace {

struct ImageEntry {
  int id;
  const char* const* xpm;
};

// The numbers have a gap: 3 and 4 have no entry, so asking for them gives a null pixmap. A new
// picture needs its include above and a row here.
constexpr ImageEntry kImages[] = {
    {1, image_01_xpm},  {2, image_02_xpm},  {5, image_05_xpm},  {6, image_06_xpm},  {7, image_07_xpm},
    {8, image_08_xpm},  {9, image_09_xpm},  {10, image_10_xpm}, {11, image_11_xpm}, {12, image_12_xpm},
    {13, image_13_xpm}, {14, image_14_xpm}, {15, image_15_xpm}, {16, image_16_xpm}, {17, image_17_xpm},
    {18, image_18_xpm}, {19, image_19_xpm}, {20, image_20_xpm}, {21, image_21_xpm}, {22, image_22_xpm},
    {23, image_23_xpm},
};

}  // namespace

QPixmap ProgramImage(int id) {
  for (const ImageEntry& entry : kImages) {
    if (entry.id == id) return QPixmap(entry.xpm);
  }
  return QPixmap();
}

// An unknown number gives a null icon, because Qt adds nothing from a null pixmap.
QIcon ProgramIcon(int id) { return QIcon(ProgramImage(id)); }

}  // namespace vyx
