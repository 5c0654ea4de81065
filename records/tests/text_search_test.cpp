// Hex digit pairs and the derived fields of the text strings.
#include <gtest/gtest.h>

#include <string>

#include "records/text_search.h"

namespace vyx {
namespace {

// Each character counts by its place: "7z" is 7*16+0 = 112, "z7" is 0*16+7 = 7, and "123" stops
// after two characters at 0x12.
TEST(HexPairValue, ValuesDigitPairsOfEitherCase) {
  struct Case {
    std::string text;
    int value;
  };
  // The last literal is written as two pieces because a hex escape takes in every hex digit that
  // follows it, so the 1 would join the escape. Its 0xff byte covers a char that is negative where
  // char is signed.
  const Case cases[] = {
      {"", 0},      {"0", 0},     {"9", 9},       {"A", 10},     {"a", 10},  {"F", 15},  {"f", 15},
      {"G", 0},     {"00", 0},    {"FF", 255},    {"ff", 255},   {"fF", 255}, {"Ab", 171}, {"aB", 171},
      {"7z", 112},  {"z7", 7},    {"zz", 0},      {"123", 0x12}, {"\xff" "1", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(HexPairValue(c.text), c.value) << "\"" << c.text << "\"";
}

// A lone last digit and a bad second digit give different bytes: the final "4" of "41424" becomes
// 0x04, while "4x" is a full pair and becomes 0x40, the "@" character.
TEST(HexPairValue, DigitRunsBecomeBytesTwoAtATime) {
  struct Case {
    const char* name;
    std::string digits;
    std::size_t max_bytes;
    std::string bytes;
  };
  // Expected values that hold a zero byte are built with an explicit length, since a std::string
  // made from a plain literal ends at the first zero.
  const Case cases[] = {
      {"even count", "414243", 100, "ABC"},
      {"odd count: last digit alone", "41424", 100, std::string("AB\x04", 3)},
      {"single digit", "c", 100, "\x0c"},
      {"lower and upper case", "6a6A", 100, "jj"},
      {"zero bytes kept", "0041", 100, std::string("\0A", 2)},
      {"non-digits count 0", "4x", 100, "@"},
      {"empty", "", 100, ""},
      {"cut at the byte limit", "41424344", 2, "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexDigitsToBytes(c.digits, c.max_bytes), c.bytes) << c.name;
}

// The byte form is derived whether or not the hex option is set, so plain "Hello" also has one:
// "He" gives 0x0e, "ll" gives 0 and the lone "o" gives 0. The anchors do depend on the options and
// on the two characters passed in.
TEST(TextSearch, SetTextDerivesUseBytesAndLineAnchors) {
  struct Case {
    const char* name;
    std::size_t index;
    std::string typed;
    int32_t special;
    int32_t hex;
    char start_of_line;
    char end_of_line;
    std::string text;  // as stored
    std::string bytes;
    int32_t starts;
    int32_t ends;
  };
  // The cut cases end in an odd digit: 1999 digits make 999 pairs and one single, 1000 bytes in
  // all, and 519 digits make 259 pairs and one single, 260 bytes. Both exactly fill the byte limit
  // of their string.
  const Case cases[] = {
      {"plain string 1", 0, "Hello", 0, 0, '^', '$', "Hello", std::string("\x0e\0\0", 3), 0, 0},
      {"hex string, odd digits", 2, "41424", 0, 1, '^', '$', "41424", std::string("AB\x04", 3), 0, 0},
      {"hex digits in lower case", 1, "6a6b", 0, 1, '^', '$', "6a6b", "jk", 0, 0},
      {"special anchored both ends", 1, "^ab$", 1, 0, '^', '$', "^ab$", std::string("\x0a\xb0", 2), 1, 1},
      {"special anchored at start", 3, "^ab", 1, 0, '^', '$', "^ab", std::string("\x0a\x0b", 2), 1, 0},
      {"special anchored at end", 4, "ab$", 1, 0, '^', '$', "ab$", std::string("\xab\0", 2), 0, 1},
      {"anchors inside are plain", 1, "a^b$c", 1, 0, '^', '$', "a^b$c", std::string("\xa0\xb0\x0c", 3), 0, 0},
      {"single start-of-line char", 2, "^", 1, 0, '^', '$', "^", std::string(1, '\0'), 1, 0},
      {"not special: no anchors", 1, "^ab$", 0, 0, '^', '$', "^ab$", std::string("\x0a\xb0", 2), 0, 0},
      {"hex is never special", 1, "^41$", 1, 1, '^', '$', "^41$", std::string("\x04\x10", 2), 0, 0},
      {"redefined anchors", 0, "<x>", 1, 0, '<', '>', "<x>", std::string("\0\0", 2), 1, 1},
      {"default chars plain under redefined set", 0, "^x$", 1, 0, '<', '>', "^x$", std::string("\0\0", 2), 0, 0},
      {"string 1 cut to 1999", 0, std::string(2500, '1'), 0, 1, '^', '$', std::string(1999, '1'),
       std::string(999, '\x11') + '\x01', 0, 0},
      {"string 2 cut to 519", 1, std::string(600, '1'), 0, 1, '^', '$', std::string(519, '1'),
       std::string(259, '\x11') + '\x01', 0, 0},
  };
  for (const Case& c : cases) {
    TextSearch ts;
    // The options must be set before SetText, which reads special and hex when it derives the
    // anchors; set afterwards, they would need a call to UpdateLineAnchors.
    ts.special[c.index] = c.special;
    ts.hex[c.index] = c.hex;
    ts.SetText(c.index, c.typed, c.start_of_line, c.end_of_line);
    EXPECT_EQ(ts.text[c.index], c.text) << c.name;
    EXPECT_EQ(ts.in_use[c.index], 1) << c.name;
    EXPECT_EQ(ts.hex_bytes[c.index], c.bytes) << c.name;
    EXPECT_EQ(ts.starts_at_line_start[c.index], c.starts) << c.name;
    EXPECT_EQ(ts.ends_at_line_end[c.index], c.ends) << c.name;
    EXPECT_EQ(ts.end_adjustment[c.index], c.ends ? -1 : 0) << c.name;
    // The fields are parallel arrays, so a wrong index would show up as another string being
    // marked in use.
    for (std::size_t other = 0; other < kTextStringCount; ++other) {
      if (other != c.index) {
        EXPECT_EQ(ts.in_use[other], 0) << c.name << ": string " << other + 1 << " touched";
      }
    }
  }
}

// SetText hands an empty text to ClearString, which resets the derived fields and the replacement
// but leaves the options alone.
TEST(TextSearch, EmptyTextClearsTheStringAndItsReplacement) {
  TextSearch ts;
  ts.special[1] = 1;
  ts.SetText(1, "^ab$", '^', '$');
  ts.SetReplacement(1, "4142");
  // Without a replacement in place first, the checks for an empty one further down would pass even
  // if nothing had been cleared.
  ASSERT_EQ(ts.replace[1], 1);
  ASSERT_EQ(ts.hex_replacement[1], "AB");

  ts.SetText(1, "", '^', '$');
  EXPECT_EQ(ts.text[1], "");
  EXPECT_EQ(ts.in_use[1], 0);
  EXPECT_EQ(ts.hex_bytes[1], "");
  EXPECT_EQ(ts.starts_at_line_start[1], 0);
  EXPECT_EQ(ts.ends_at_line_end[1], 0);
  EXPECT_EQ(ts.end_adjustment[1], 0);
  EXPECT_EQ(ts.replacement[1], "");
  EXPECT_EQ(ts.hex_replacement[1], "");
  EXPECT_EQ(ts.replace[1], 0);
  EXPECT_EQ(ts.special[1], 1) << "the option box keeps its state";
}

// A replacement gets its byte form by the same pair rule as a text: "new text" splits into "ne",
// "w ", "te" and "xt", giving 0x0e, 0, 0x0e and 0.
TEST(TextSearch, ReplacementDerivesReplaceAndBytes) {
  struct Case {
    const char* name;
    std::string typed;
    std::string stored;
    int32_t replace;
    std::string bytes;
  };
  const Case cases[] = {
      {"text", "new text", "new text", 1, std::string("\x0e\0\x0e\0", 4)},
      {"hex, odd digits", "0d0a2", "0d0a2", 1, std::string("\r\n\x02", 3)},
      {"empty", "", "", 0, ""},
      {"cut to 1999", std::string(2100, 'f'), std::string(1999, 'f'), 1, std::string(999, '\xff') + '\x0f'},
  };
  for (const Case& c : cases) {
    TextSearch ts;
    // An earlier value is stored first so that each case, above all the empty one, has to
    // overwrite the text, the flag and the bytes.
    ts.SetReplacement(4, "stale");
    ts.SetReplacement(4, c.typed);
    EXPECT_EQ(ts.replacement[4], c.stored) << c.name;
    EXPECT_EQ(ts.replace[4], c.replace) << c.name;
    EXPECT_EQ(ts.hex_replacement[4], c.bytes) << c.name;
  }
}

// The options are plain fields, so changing one leaves the anchors as they were until
// UpdateLineAnchors runs.
TEST(TextSearch, AnchorsFollowTheSpecialOptionAndTheSet) {
  TextSearch ts;
  ts.SetText(0, "^x$", '^', '$');
  ASSERT_EQ(ts.starts_at_line_start[0], 0);

  ts.special[0] = 1;
  ts.UpdateLineAnchors(0, '^', '$');
  EXPECT_EQ(ts.starts_at_line_start[0], 1);
  EXPECT_EQ(ts.ends_at_line_end[0], 1);
  EXPECT_EQ(ts.end_adjustment[0], -1);

  // Only the start character changes, so "^x$" loses its start anchor and keeps the one at its
  // end.
  ts.UpdateLineAnchors(0, '<', '$');  // start-of-line redefined
  EXPECT_EQ(ts.starts_at_line_start[0], 0);
  EXPECT_EQ(ts.ends_at_line_end[0], 1);

  ts.special[0] = 0;
  ts.UpdateLineAnchors(0, '^', '$');
  EXPECT_EQ(ts.starts_at_line_start[0], 0);
  EXPECT_EQ(ts.ends_at_line_end[0], 0);
  EXPECT_EQ(ts.end_adjustment[0], 0);
}

}  // namespace
}  // namespace vyx
