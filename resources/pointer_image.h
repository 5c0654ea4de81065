// Mouse pointer images of the resource library (VYXRES_POINTER), read from
// their XPM form into pixels that a window system can turn into a pointer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vyx {

// Largest width or height accepted for a pointer image.
inline constexpr int kPointerImageMax = 256;

struct PointerImage {
  int width = 0;
  int height = 0;
  int hot_x = 0;  // the hot spot: the pixel that points
  int hot_y = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row from the top
};

// Reads an XPM image: the values line "width height colours chars-per-pixel
// [hot-x hot-y]", one line per colour ("key c #RRGGBB" or "key c None"),
// one line per row. A missing hot spot is (0, 0). nullopt for anything else:
// too few lines, bad numbers, sizes of 0 or above kPointerImageMax, a hot
// spot outside the image, unknown colour keys, rows of the wrong length.
std::optional<PointerImage> ReadPointerImage(std::span<const char* const> lines);

}  // namespace vyx
