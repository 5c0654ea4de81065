// A font attributes record (settings/profile_records.h) with its size: the
// record keeps the size as the em height in pixels at the screen's font
// resolution (points / 72 * resolution, the whole part), beside the face
// and style that FontFromAttrs and AttrsFromFont (font_dialog.h) convert.
#pragma once

#include <QFont>

#include "settings/profile_records.h"

namespace vyx {

// The record of font at resolution dpi: its face as the font resolves to
// (an alias such as "Monospace" is kept as the real face it stood for),
// style, em height and average character width.
FontAttrs AttrsWithSize(const QFont& font, int dpi);

// The font of a record at resolution dpi, its point size rounded to a whole
// point (a font of a whole point size comes back at the size it was stored
// with); without a stored height, the default size.
QFont FontWithSize(const FontAttrs& attrs, int dpi);

// The screen's vertical font resolution (96 without a screen).
int ScreenFontResolution();

}  // namespace vyx
