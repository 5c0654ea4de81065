/*
 * Checks the three stored forms of profile values: text, which stays as it is or is put in quotes
 * with escapes, bytes as hex digits, and integers read from the start of a text. Text and hex are
 * encoded and decoded back, and hand-written values are decoded as well. Damage is handled in two
 * ways: text that is not well quoted comes back unchanged, while hex or integers that cannot be
 * read give no value.
 */
#include "settings/profile_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "settings/profile_ini.h"

namespace vyx {
namespace {

using namespace std::string_literals;

struct TextCase {
  const char* name;
  std::string value;
  // True if the stored form must equal the value. It is false where a plain line would lose or
  // change something: outer blanks are trimmed on reading, a line break ends the entry, and a
  // leading quote would be taken for the quoted form.
  bool stays_plain;
};

TEST(ProfileCodec, TextSurvivesRoundTripAndStaysOnOneLine) {
  const std::vector<TextCase> cases = {
      {"empty", "", true},
      {"dos path keeps its backslashes", "C:\\OS2\\APPS", true},
      {"equals and semicolons", "a=b;c;d=", true},
      {"inner blanks", "two  words", true},
      {"well-formed utf-8", "Gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
      {"leading blank", " x", false},
      {"trailing tab", "x\t", false},
      {"newline", "line1\nline2", false},
      {"carriage return", "a\rb", false},
      {"embedded NUL", "a\0b"s, false},
      {"latin-1 bytes", "\xE9t\xE9", false},
      {"begins with a quote", "\"quoted\"", false},
      {"quote and backslash when quoted", "\n\"\\", false},
      {"overlong utf-8", "\xC0\xAF", false},
      {"surrogate half", "\xED\xA0\x80", false},
      {"utf-8 cut short", "\xE2\x82", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"DEL", "\x7F", false},
      {"hex escape lookalike", "\\x41", true},
  };
  for (const TextCase& c : cases) {
    const std::string stored = EncodeProfileText(c.value);
    EXPECT_EQ(DecodeProfileText(stored), c.value) << c.name;
    EXPECT_TRUE(IsValidIniValue(stored)) << c.name << ": " << stored;
    // Fails in both directions: for a value that needed quotes and got none, and for one that was
    // quoted needlessly and is harder to edit by hand.
    EXPECT_EQ(stored == c.value, c.stays_plain) << c.name << ": " << stored;
  }
}

TEST(ProfileCodec, EveryByteSurvivesRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    // Built with a length, so that byte 0 gives a string of one NUL and not an empty one.
    const std::string one(1, static_cast<char>(b));
    const std::string stored = EncodeProfileText(one);
    EXPECT_EQ(DecodeProfileText(stored), one) << "byte " << b;
    EXPECT_TRUE(IsValidIniValue(stored)) << "byte " << b;
    all += one;
  }
  // With all bytes in one string, escapes stand directly beside plain characters, which the single
  // bytes above cannot test.
  EXPECT_EQ(DecodeProfileText(EncodeProfileText(all)), all);
}

// A malformed quoted value comes back whole, with its quotes and backslashes, so nothing typed by
// hand is lost. In "ends in backslash\" the backslash escapes the last quote, so the text is not
// closed. A single quote character is no pair either.
TEST(ProfileCodec, HandWrittenValuesAreTakenLiterallyUnlessWellQuoted) {
  const struct {
    const char* stored;
    std::string expected;
  } cases[] = {
      {"C:\\temp\\new", "C:\\temp\\new"},
      {"\"unterminated", "\"unterminated"},
      {"\"unknown \\q escape\"", "\"unknown \\q escape\""},
      {"\"short \\x4\"", "\"short \\x4\""},
      {"\"not hex \\xG1\"", "\"not hex \\xG1\""},
      {"\"inner \" quote\"", "\"inner \" quote\""},
      {"\"ends in backslash\\\"", "\"ends in backslash\\\""},
      {"\"\\x41\\x62\\n\"", "Ab\n"},
      {"\"\"", ""},
      {"\"", "\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeProfileText(c.stored), c.expected) << c.stored;
}

// Empty text is a valid value of zero bytes and differs from no value. Small and capital digits
// are both read, but capitals are written: AB 01 becomes "AB01".
TEST(ProfileCodec, HexDecodesOnlyWellFormedValues) {
  const struct {
    const char* stored;
    std::optional<std::vector<uint8_t>> expected;
  } cases[] = {
      {"", std::vector<uint8_t>{}}, {"00ff7A", std::vector<uint8_t>{0x00, 0xFF, 0x7A}},
      {"0", std::nullopt},          {"0G", std::nullopt},
      {"12 34", std::nullopt},      {"-1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeProfileHex(c.stored), c.expected) << c.stored;

  std::vector<uint8_t> all(256);
  for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b);
  EXPECT_EQ(DecodeProfileHex(EncodeProfileHex(all)), all);
  EXPECT_EQ(EncodeProfileHex(std::vector<uint8_t>{0xAB, 0x01}), "AB01");
}

// Leading blanks, one sign and trailing text are accepted, but the sign must touch the first
// digit, so "- 5" gives nothing. A number beyond 64 bits is refused and not cut to the limit:
// 9223372036854775807 is read, one more is not.
TEST(ProfileCodec, IntegersAreReadFromTheStartOfTheText) {
  const struct {
    const char* stored;
    std::optional<int64_t> expected;
  } cases[] = {
      {"42", 42},
      {"  -7", -7},
      {"+3", 3},
      {"12abc", 12},
      {"8 ", 8},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"- 5", std::nullopt},
      {"--5", std::nullopt},
      {"9223372036854775807", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInteger(c.stored), c.expected) << '"' << c.stored << '"';
}

}  // namespace
}  // namespace vyx
