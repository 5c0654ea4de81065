// The font dialog every part of the program uses to pick a font (the
// output list's font, the printer font, the clipboard viewer's font): the
// system's standard font dialog (QFontDialog) for a font attributes record
// (FontAttrs). The calling window is hidden while the dialog runs and
// shown again afterwards.
//
//   FontAttrs font = ...;             // the font in use
//   int32_t size = 0;                 // 16.16 fixed point
//   if (SetFont(*this, font, &size) == 0) { use(font, size); }
#pragma once

#include <cstdint>

#include <QFont>

#include "settings/profile_records.h"

class QWidget;

namespace vyx {

// Shows the dialog over owner, starting from font and, for its size, the
// size chosen the last time (by any caller). When the user chooses a font
// it is written into font (an outline font: its height and average width
// in pixels of the screen for the chosen size), its size (16.16 fixed
// point) into chosen_size when given, and 0 is returned. 1 when the user
// cancelled (font unchanged); 0 after "Can't load message in function
// SetFont.". The owner is shown again on every path.
int SetFont(QWidget& owner, FontAttrs& font, int32_t* chosen_size = nullptr);

// The size chosen the last time, 16.16 fixed point; 0 before the first choice.
int32_t LastChosenFontSize();

// A font attributes record as a QFont (family and style; no size) and back
// (face name cut to what the record holds, at a whole character).
QFont FontFromAttrs(const FontAttrs& attrs);
FontAttrs AttrsFromFont(const QFont& font);

}  // namespace vyx
