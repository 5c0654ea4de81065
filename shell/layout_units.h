// Layout units of the main window: one horizontal unit is a quarter of the
// font's average character width, one vertical unit an eighth of its
// character height, and positions count from the lower left corner of the
// client area, so that controls stay anchored there when the window grows.
#pragma once

#include <QFont>
#include <QRect>

namespace vyx {

// A rectangle in layout units: x, y of its lower left corner, width, height.
struct UnitRect {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
};

class LayoutUnits {
 public:
  LayoutUnits() = default;
  LayoutUnits(int average_char_width, int char_height)
      : average_char_width_(average_char_width), char_height_(char_height) {}

  // The units of a font (the application's font for the main window).
  static LayoutUnits ForFont(const QFont& font);

  int average_char_width() const { return average_char_width_; }
  int char_height() const { return char_height_; }

  // Pixels of a horizontal or vertical extent in units.
  int Width(int units) const { return units * average_char_width_ / 4; }
  int Height(int units) const { return units * char_height_ / 8; }

  // The pixel rectangle (origin top left, as widgets are placed) of r inside
  // a client area client_height pixels high.
  QRect ToPixels(const UnitRect& r, int client_height) const;

 private:
  int average_char_width_ = 8;
  int char_height_ = 16;
};

}  // namespace vyx
