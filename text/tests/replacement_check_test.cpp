#include "text/replacement_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vyx {
namespace {

struct StringCase {
  const char* name;
  std::string text;
  std::string replacement;
  bool case_sensitive = false;
  bool hex = false;
  bool refused;
};

TextSearch OneString(const StringCase& c, std::size_t slot = 0) {
  TextSearch ts;
  ts.more_strings_on = 1;
  ts.hex[slot] = c.hex;
  ts.case_sensitive[slot] = c.case_sensitive || c.hex;
  ts.SetText(slot, c.text, '^', '$');
  ts.SetReplacement(slot, c.replacement);
  return ts;
}

TEST(ReplacementCheckTest, RefusesAStringRepeatedAfterTheReplacementsStart) {
  const StringCase cases[] = {
      {"the string at the start only", "a", "ab", false, false, false},
      {"the string after the start", "a", "ba", false, false, true},
      {"a different word", "cat", "dog", false, false, false},
      {"the string twice", "Hello", "Hello world Hello", false, false, true},
      {"case does not matter", "a", "bA", false, false, true},
      {"case matters", "a", "bA", true, false, false},
      {"a replacement shorter than the string", "abc", "ab", false, false, false},
      // Hex strings are compared as the bytes the scan looks for.
      {"hex: the byte repeated", "41", "4141", false, true, true},
      {"hex: digits across a byte border are no byte", "41", "1410", false, true, false},
      {"hex: digits differing only in case are the same byte", "4a", "4A4A", false, true, true},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(StringReplacementRepeats(OneString(c), 0), c.refused) << c.name;
    EXPECT_EQ(EndlessReplacement(OneString(c), 0, 1), c.refused ? std::optional<std::size_t>(0) : std::nullopt)
        << c.name;
  }
}

TEST(ReplacementCheckTest, LooksOnlyAtTheGivenStringsAndOnlyWithAReplacement) {
  TextSearch ts;
  ts.more_strings_on = 1;
  for (std::size_t i = 0; i < kTextStringCount; ++i) ts.SetText(i, "x", '^', '$');
  ts.SetReplacement(2, "yx");
  ts.SetReplacement(4, "zx");
  EXPECT_EQ(EndlessReplacement(ts, 0, 5), std::optional<std::size_t>(2));
  EXPECT_EQ(EndlessReplacement(ts, 3, 5), std::optional<std::size_t>(4));
  EXPECT_EQ(EndlessReplacement(ts, 0, 2), std::nullopt);
  EXPECT_EQ(EndlessReplacement(ts, 0, 99), std::optional<std::size_t>(2)) << "the range is cut at five strings";

  TextSearch none;
  none.SetText(0, "x", '^', '$');
  EXPECT_EQ(EndlessReplacement(none, 0, 1), std::nullopt);
}

TEST(ReplacementCheckTest, MessageShowsTheStringsAsCompared) {
  const std::string lead = "The string you are searching for is contained more than once in the replaced string.";
  const std::string insensitive = EndlessReplacementMessage(OneString({"", "ab", "xAb", false, false, true}), 0);
  EXPECT_TRUE(insensitive.starts_with(lead)) << insensitive;
  EXPECT_TRUE(insensitive.ends_with("\n\n\nString:        AB\nReplace:     XAB\n")) << insensitive;
  const std::string sensitive = EndlessReplacementMessage(OneString({"", "ab", "xab", true, false, true}), 0);
  EXPECT_TRUE(sensitive.ends_with("\n\n\nString:        ab\nReplace:     xab\n")) << sensitive;
}

}  // namespace
}  // namespace vyx
