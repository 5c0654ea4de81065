/*
 * Parses the column fields back out of a display line; the prefix and the length are checked
 * first, so that the fixed-offset cuts stay inside the line, and one bad field rejects the whole
 * line.
 */
#include "results/found_line_fields.h"

namespace vyx {
namespace {

// "  5", " 12", "123", "   " (0); nullopt for anything else.
std::optional<std::size_t> ReadField(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::size_t value = 0;
  for (; i < field.size(); ++i) {
    // A blank behind a digit lands here too: "  5" gives 5, "5  " is refused.
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(field[i] - '0');
  }
  return value;
}

}  // namespace

bool HasFoundLinePrefix(std::string_view line) {
  return line.starts_with("=>") || line.starts_with("<=") || line.starts_with("+ ") || line.starts_with("- ");
}

std::optional<FoundLineFields> ReadFoundLineFields(std::string_view line) {
  if (!HasFoundLinePrefix(line) || line.size() < kFoundFieldsEnd) return std::nullopt;
  const auto start = ReadField(line.substr(2, kColumnFieldWidth));
  const auto end = ReadField(line.substr(2 + kColumnFieldWidth, kColumnFieldWidth));
  if (!start || !end) return std::nullopt;
  return FoundLineFields{*start, *end};
}

ShownPieces ShownFoundLine(std::string_view line) {
  // Under 8 bytes the second substr throws std::out_of_range.
  return {line.substr(0, 2), line.substr(kFoundFieldsEnd)};
}

}  // namespace vyx
