// The flag values inside a font attributes record (FontAttrs,
// settings/profile_records.h): its selection flags and its font use.
#pragma once

#include <cstdint>

namespace vyx {

// Selection flags (FontAttrs::selection).
inline constexpr uint16_t kFontSelItalic = 0x0001;
inline constexpr uint16_t kFontSelUnderscore = 0x0002;
inline constexpr uint16_t kFontSelOutline = 0x0008;
inline constexpr uint16_t kFontSelStrikeout = 0x0010;
inline constexpr uint16_t kFontSelBold = 0x0020;

// Font use (FontAttrs::font_use).
inline constexpr uint16_t kFontUseNoMix = 0x0002;
inline constexpr uint16_t kFontUseOutline = 0x0004;
inline constexpr uint16_t kFontUseTransformable = 0x0008;

}  // namespace vyx
