// The characters of a printed text. Texts are bytes, usually UTF-8: a valid
// UTF-8 sequence is one character; any other byte is the character of the
// same code (U+0080-U+00FF), as the program shows such bytes on screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vyx {

struct TextUnit {
  char32_t code = 0;
  std::size_t length = 0;  // bytes taken; 0 only at the end of the text
};

// The character starting at text[pos]; {0, 0} when pos is at or past the end.
TextUnit DecodeUnit(std::string_view text, std::size_t pos);

// Longest byte sequence of one character.
inline constexpr std::size_t kMaxUnitLength = 4;

// The character as UTF-8 (a byte-coded character as its code point).
std::string UnitText(char32_t code);

}  // namespace vyx
