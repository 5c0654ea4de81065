/*
 * Stores the search strings and replacements and derives the fields that depend on them. SetText
 * and SetReplacement cut the input first, so the stored text and its byte form come from the same
 * characters. SetText ends in UpdateLineAnchors, or in ClearString when nothing is left.
 */
#include "records/text_search.h"

namespace vyx {

namespace {

constexpr uint8_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return 0;
}

}  // namespace

uint8_t HexPairValue(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() == 1) return HexDigitValue(text[0]);
  // The largest pair is 15*16+15 = 255, so the cast loses nothing.
  return static_cast<uint8_t>(HexDigitValue(text[0]) * 16 + HexDigitValue(text[1]));
}

std::string HexDigitsToBytes(std::string_view digits, std::size_t max_bytes) {
  std::string bytes;
  for (std::size_t pos = 0; pos < digits.size() && bytes.size() < max_bytes; pos += 2) {
    bytes.push_back(static_cast<char>(HexPairValue(digits.substr(pos, 2))));
  }
  return bytes;
}

void TextSearch::SetText(std::size_t i, std::string_view typed, char start_of_line, char end_of_line) {
  typed = typed.substr(0, TextMax(i));
  if (typed.empty()) {
    ClearString(i);
    return;
  }
  // The checked at() throws on a bad index before the unchecked writes below are reached.
  text.at(i).assign(typed);
  in_use[i] = 1;
  hex_bytes[i] = HexDigitsToBytes(typed, HexMax(i));
  UpdateLineAnchors(i, start_of_line, end_of_line);
}

void TextSearch::SetReplacement(std::size_t i, std::string_view typed) {
  typed = typed.substr(0, kReplacementMax);
  replacement.at(i).assign(typed);
  replace[i] = typed.empty() ? 0 : 1;
  hex_replacement[i] = HexDigitsToBytes(typed, kReplacementHexMax);
}

void TextSearch::UpdateLineAnchors(std::size_t i, char start_of_line, char end_of_line) {
  const std::string& t = text.at(i);
  // The test for an empty text must come before front() and back(), which are undefined on an
  // empty string.
  const bool pattern = special[i] == 1 && hex[i] != 1 && !t.empty();
  starts_at_line_start[i] = pattern && t.front() == start_of_line ? 1 : 0;
  ends_at_line_end[i] = pattern && t.back() == end_of_line ? 1 : 0;
  end_adjustment[i] = ends_at_line_end[i] ? -1 : 0;
}

void TextSearch::ClearString(std::size_t i) {
  text.at(i).clear();
  hex_bytes[i].clear();
  in_use[i] = 0;
  starts_at_line_start[i] = 0;
  ends_at_line_end[i] = 0;
  end_adjustment[i] = 0;
  SetReplacement(i, {});
}

}  // namespace vyx
