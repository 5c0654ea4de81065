// A font as the profile keeps it (the 56-byte font attributes record of
// "ListboxFont" and "Printfont") and as Qt draws it. The record holds the
// face name (up to 31 bytes), bold, italic, underline and strike-out as
// selection flags, and the size as the em height in pixels at a given font
// resolution (points / 72 * resolution), with the average character width.
#pragma once

#include <QFont>

#include "settings/profile_records.h"

namespace vyx {

// Selection flags of the record.
inline constexpr uint16_t kFontSelItalic = 0x0001;
inline constexpr uint16_t kFontSelUnderscore = 0x0002;
inline constexpr uint16_t kFontSelStrikeout = 0x0010;
inline constexpr uint16_t kFontSelBold = 0x0020;

// The record of font at resolution dpi (dots per inch).
FontAttrs FontAttrsOf(const QFont& font, int dpi);

// The font of a record at resolution dpi; the point size is rounded to a
// whole point, so that a font of a whole point size stored at the same
// resolution comes back at the size it was chosen with.
QFont FontOf(const FontAttrs& attrs, int dpi);

// The screen's vertical font resolution (96 without a screen).
int ScreenFontResolution();

}  // namespace vyx
