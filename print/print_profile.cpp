/*
 * Moves the printer font, the page layout and the chosen queue between the profile and the print
 * settings. The profile keeps the point size as text, while its number in the settings depends on
 * the font: 16.16 fixed point with stored font attributes, whole points with the Courier fallback.
 */
#include "print/print_profile.h"

#include <algorithm>
#include <charconv>

#include "settings/profile_access.h"
#include "settings/profile_settings.h"

namespace vyx {

double PointSizeNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // Text after the number is ignored, so "10.5pt" gives 10.5. The upper limit keeps size * 65536
  // within int32_t, as 32768 * 65536 is already 2^31.
  return ec == std::errc() && value > 0 && value < 32768 ? value : 0;
}

// Undoes the 16.16 scaling: 688128 becomes "10.5000".
std::string FormatPointSize(int32_t fixed_size) {
  char text[32];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, fixed_size / 65536.0, std::chars_format::fixed, 4);
  return ec == std::errc() ? std::string(text, end) : std::string("0.0000");
}

std::string LoadPrinterFont(const Profile& profile, PrintSettings& settings) {
  settings.use_face_name = 0;
  const std::string size_text = ReadString(profile, profile_keys::kPrintFontPointSize);
  const double size = PointSizeNumber(size_text);
  if (std::optional<FontAttrs> stored = LoadPrintFont(profile)) {
    settings.font_attributes = *stored;
    settings.point_size = static_cast<int32_t>(size * 65536);
    return stored->face_name + " Pointsize " + size_text;
  }
  settings.use_face_name = 1;
  settings.face_name = "Courier";
  settings.font_selection = 0;
  // "10.5" becomes 10 here but 688128 in the branch above; the returned text shows the profile's
  // own spelling in both cases.
  settings.point_size = static_cast<int32_t>(size);
  return "Courier Pointsize " + size_text;
}

APIRET SavePrinterFont(Profile& profile, const FontAttrs& font, std::string_view size_text) {
  const auto bytes = PackFontAttrs(font);
  // Font and size go into one commit because LoadPrinterFont reads them as a pair.
  return ProfileWrite()
      .Set(profile_keys::kPrintfont, bytes)
      .Set(profile_keys::kPrintFontPointSize, size_text)
      .Commit(profile);
}

void LoadPrintLayout(const Profile& profile, PrintSettings& settings) {
  settings.page_title = ReadString(profile, print_keys::kPrintTitle);
  // A negative stored value becomes 0.
  settings.left_margin = std::clamp(ReadInteger(profile, print_keys::kPrintLeftMargin), 0, kMaxLeftMargin);
  settings.tab_width = std::clamp(ReadInteger(profile, print_keys::kPrintTabWidth), 0, kMaxTabWidth);
}

APIRET SavePrintChoices(Profile& profile, const PrintSettings& settings) {
  return ProfileWrite()
      .Set(print_keys::kPrintQueue, settings.print_queue)
      .Set(print_keys::kPrintTitle, settings.page_title)
      .Set(print_keys::kPrintLeftMargin, settings.left_margin)
      .Set(print_keys::kPrintTabWidth, settings.tab_width)
      .Commit(profile);
}

}  // namespace vyx
