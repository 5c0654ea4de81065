/*
 * Turns an array of text lines, laid out like an XPM image, into ARGB pixels with a hot spot.
 * ReadPointerImage takes the sizes from the first line, builds a palette from the colour lines and
 * then looks up each pixel's key, row by row. A failed check returns nullopt, so no half-filled
 * image gets out.
 */
#include "resources/pointer_image.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

namespace vyx {
namespace {

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "12x" fails although from_chars reads 12 from it.
  if (ec != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

// "#RRGGBB" as opaque ARGB, "None" as transparent.
std::optional<std::uint32_t> Colour(std::string_view text) {
  if (text.size() == 4 && (text[0] == 'N' || text[0] == 'n') && text.substr(1) == "one") return 0u;
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
  // The top byte is the alpha, so "#102030" becomes 0xFF102030.
  return 0xFF000000u | rgb;
}

}  // namespace

std::optional<PointerImage> ReadPointerImage(std::span<const char* const> lines) {
  if (lines.empty() || !lines[0]) return std::nullopt;
  const std::vector<std::string_view> values = Words(lines[0]);
  // Four values leave out the hot spot, which then stays at 0,0.
  if (values.size() != 4 && values.size() != 6) return std::nullopt;
  int numbers[6] = {0, 0, 0, 0, 0, 0};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<int> n = Number(values[i]);
    if (!n) return std::nullopt;
    numbers[i] = *n;
  }
  PointerImage image;
  image.width = numbers[0];
  image.height = numbers[1];
  const int colours = numbers[2];
  const int chars = numbers[3];
  image.hot_x = numbers[4];
  image.hot_y = numbers[5];
  if (image.width < 1 || image.height < 1 || image.width > kPointerImageMax || image.height > kPointerImageMax) {
    return std::nullopt;
  }
  if (colours < 1 || chars < 1 || chars > 2 || image.hot_x >= image.width || image.hot_y >= image.height) {
    return std::nullopt;
  }
  // The exact count keeps the indexing below in range: 2 colours and 16 rows need 19 lines.
  if (lines.size() != 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(image.height)) {
    return std::nullopt;
  }

  std::map<std::string, std::uint32_t, std::less<>> palette;
  for (int i = 0; i < colours; ++i) {
    const char* raw = lines[1 + i];
    if (!raw) return std::nullopt;
    const std::string_view line(raw);
    if (line.size() < static_cast<std::size_t>(chars)) return std::nullopt;
    // The key is cut off by position and not as a word, because a blank may itself be a key
    // character.
    const std::vector<std::string_view> rest = Words(line.substr(chars));
    // Only the colour context ("c") is used; other contexts may stand beside it.
    std::optional<std::uint32_t> colour;
    // The words are read in pairs of context and value; if "c" occurs twice, the later one counts.
    for (std::size_t w = 0; w + 1 < rest.size(); w += 2) {
      if (rest[w] == "c") colour = Colour(rest[w + 1]);
    }
    if (!colour) return std::nullopt;
    palette[std::string(line.substr(0, chars))] = *colour;
  }

  image.argb.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const char* raw = lines[1 + colours + y];
    if (!raw) return std::nullopt;
    const std::string_view row(raw);
    // With the exact row length, each substr below yields a full key.
    if (row.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(chars)) return std::nullopt;
    for (int x = 0; x < image.width; ++x) {
      // The transparent comparator std::less<> lets find take the string_view without building a
      // string for each pixel.
      const auto it = palette.find(row.substr(static_cast<std::size_t>(x) * chars, chars));
      if (it == palette.end()) return std::nullopt;
      image.argb.push_back(it->second);
    }
  }
  return image;
}

}  // namespace vyx
