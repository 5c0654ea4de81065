// Reading back the two hidden column fields of a found-line display
// (line_window.h writes them): "=>", "<=", "+ " or "- ", then the start and
// the end column, each a decimal number right-aligned in three characters,
// then the text. The output list hides the fields and picks out the
// characters from start to end of the line as shown without them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vyx {

// Width of each column field, and the bytes before the shown text goes on.
inline constexpr std::size_t kColumnFieldWidth = 3;
inline constexpr std::size_t kFoundFieldsEnd = 2 + 2 * kColumnFieldWidth;

struct FoundLineFields {
  std::size_t start = 0;  // first byte to pick out, in the shown line
  std::size_t end = 0;    // the byte behind the last one
};

// True for a line that begins with one of the four found-line prefixes.
bool HasFoundLinePrefix(std::string_view line);

// The two fields of a found-line display, read as decimal numbers with
// leading blanks skipped (an all-blank field is 0); nullopt when the line
// has no found-line prefix, is too short to hold both fields, or a field
// holds anything but blanks followed by digits. A line read that way is
// shown as ShownFoundLine gives it.
std::optional<FoundLineFields> ReadFoundLineFields(std::string_view line);

// The two bytes of the prefix and the text behind the fields: the line as it
// is shown (the caller joins the two pieces). line must hold both fields.
struct ShownPieces {
  std::string_view prefix;
  std::string_view rest;
};
ShownPieces ShownFoundLine(std::string_view line);

}  // namespace vyx
