// The print settings kept in the profile: the printer font ("Printfont",
// "PrintFontPointSize") and the choices of the print dialog (queue, page
// title, left margin, tab width).
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "print/print_settings.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"

namespace vyx {

namespace print_keys {
// The queue last chosen in the print dialog (empty: the system's default).
inline constexpr StringKey kPrintQueue{"PrintQueue", 261, ""};
// The page title, left margin (0-99) and tab width (0-25) last confirmed.
inline constexpr StringKey kPrintTitle{"PrintTitle", 261, ""};
inline constexpr IntegerKey kPrintLeftMargin{"PrintLeftMargin", 0};
inline constexpr IntegerKey kPrintTabWidth{"PrintTabWidth", 3};
}  // namespace print_keys

inline constexpr int32_t kMaxLeftMargin = 99;
inline constexpr int32_t kMaxTabWidth = 25;

// The number a point size text begins with ("8.0" is 8, "10.5000" is
// 10.5); 0 when it holds none.
double PointSizeNumber(std::string_view text);

// A 16.16 fixed-point size as the profile stores it: "%2.4f" ("10.0000").
std::string FormatPointSize(int32_t fixed_size);

// The printer font into the settings: a font stored in "Printfont" (its
// face name not empty) is used with the size of "PrintFontPointSize" as
// 16.16 fixed point (use_face_name 0); otherwise "Courier" with that size
// in whole points (use_face_name 1). Returns the text that shows the font:
// "<face> Pointsize <size text>".
std::string LoadPrinterFont(const Profile& profile, PrintSettings& settings);

// A font chosen in the font dialog: written to "Printfont" and
// "PrintFontPointSize" (size_text).
APIRET SavePrinterFont(Profile& profile, const FontAttrs& font, std::string_view size_text);

// The dialog's last choices (title, left margin, tab width), the numbers
// kept inside their ranges.
void LoadPrintLayout(const Profile& profile, PrintSettings& settings);

// Writes the print queue, the page title, the left margin and the tab width.
APIRET SavePrintChoices(Profile& profile, const PrintSettings& settings);

}  // namespace vyx
