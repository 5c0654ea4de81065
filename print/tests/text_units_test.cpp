/*
 * Decodes one character from valid and broken UTF-8 and turns the valid ones back into text. A
 * broken sequence must cost one byte, with that byte's value as the character, so that the text
 * behind it is still read.
 */
#include "print/text_units.h"

#include <gtest/gtest.h>

namespace vyx {
namespace {

TEST(TextUnits, ValidUtf8IsOneCharacterAndAnyOtherByteIsItsOwn) {
  struct Case {
    std::string text;
    char32_t code;
    std::size_t length;
  } const cases[] = {
      {"A", U'A', 1},
      {"\xc3\xa9", U'\u00e9', 2},
      {"\xe2\x82\xac", U'\u20ac', 3},
      {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
      {"\xff", 0xFF, 1},              // never valid
      {"\xc3", 0xC3, 1},              // cut short
      {"\xc3(", 0xC3, 1},             // no continuation byte
      {"\xc0\xaf", 0xC0, 1},          // overlong
      {"\xed\xa0\x80", 0xED, 1},      // surrogate
      {"\xf4\x90\x80\x80", 0xF4, 1},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    const TextUnit unit = DecodeUnit(c.text, 0);
    EXPECT_EQ(unit.code, c.code) << c.text;
    EXPECT_EQ(unit.length, c.length) << c.text;
    // Stray bytes are left out: FF is written as the two bytes C3 BF, not as itself.
    if (c.length == c.text.size() && (c.code < 0x80 || c.length > 1)) {
      EXPECT_EQ(UnitText(unit.code), c.text);
    }
  }
  EXPECT_EQ(DecodeUnit("ab", 2).length, 0u);
  EXPECT_EQ(UnitText(0xFF), "\xc3\xbf");
}

}  // namespace
}  // namespace vyx
