/*
 * Checks the rules that search strings and their replacements must meet before a search starts.
 * OneString fills a record by hand for the tests of the repeat rule, while the later tests let
 * SetString turn a user's choice into a record and then pass it to CheckStrings. A refusal carries
 * the index of the string and the message to show. Plain and hex strings are refused when the
 * replacement holds the string again behind its first byte; regular expressions are checked for
 * their syntax and for the groups the replacement refers to.
 */
#include "text/replacement_check.h"
#include "text/string_rules.h"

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

// Fills one slot and leaves the others unset. The name and the expected result of the case play no
// part, so a caller may pass an empty name.
TextSearch OneString(const StringCase& c, std::size_t slot = 0) {
  TextSearch ts;
  ts.more_strings_on = 1;
  ts.hex[slot] = c.hex;
  // Hex implies case sensitivity, the same rule SetString applies, so the rows for hex strings
  // leave the case flag false.
  ts.case_sensitive[slot] = c.case_sensitive || c.hex;
  ts.SetText(slot, c.text, '^', '$');
  ts.SetReplacement(slot, c.replacement);
  return ts;
}

// What counts is an occurrence at offset 1 or later: "a" to "ab" passes, "a" to "ba" is refused,
// and "Hello world Hello" is refused for the one at offset 12. Hex is compared by bytes, not
// digits: "1410" is the bytes 14 and 10, so the digits 41 in its middle are no match, while "4a"
// and "4A4A" name the same byte.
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
    // The check over a range gives the index of the refused string, so with slot 0 filled a
    // refusal is 0 and acceptance is an empty optional.
    EXPECT_EQ(EndlessReplacement(OneString(c), 0, 1), c.refused ? std::optional<std::size_t>(0) : std::nullopt)
        << c.name;
  }
}

TEST(ReplacementCheckTest, LooksOnlyAtTheGivenStringsAndOnlyWithAReplacement) {
  TextSearch ts;
  ts.more_strings_on = 1;
  // All slots hold the same string, but only 2 and 4 get a replacement, each with the x at offset
  // 1. Slots without one are passed over.
  for (std::size_t i = 0; i < kTextStringCount; ++i) ts.SetText(i, "x", '^', '$');
  ts.SetReplacement(2, "yx");
  ts.SetReplacement(4, "zx");
  // The lowest refused slot in the range is reported, so slot 4 shows up only when the range
  // starts behind slot 2.
  EXPECT_EQ(EndlessReplacement(ts, 0, 5), std::optional<std::size_t>(2));
  EXPECT_EQ(EndlessReplacement(ts, 3, 5), std::optional<std::size_t>(4));
  // The range ends before slot 2, so the refused string there is not seen.
  EXPECT_EQ(EndlessReplacement(ts, 0, 2), std::nullopt);
  EXPECT_EQ(EndlessReplacement(ts, 0, 99), std::optional<std::size_t>(2)) << "the range is cut at five strings";

  TextSearch none;
  none.SetText(0, "x", '^', '$');
  EXPECT_EQ(EndlessReplacement(none, 0, 1), std::nullopt);
}

// Without case sensitivity the message shows both texts in upper case, "xAb" as XAB, because that
// is the form in which they are compared. With it they appear as typed. Only the beginning and the
// end of the message are pinned, so the wording between them may change without failing this test.
TEST(ReplacementCheckTest, MessageShowsTheStringsAsCompared) {
  const std::string lead = "The string you are searching for is contained more than once in the replaced string.";
  const std::string insensitive = EndlessReplacementMessage(OneString({"", "ab", "xAb", false, false, true}), 0);
  EXPECT_TRUE(insensitive.starts_with(lead)) << insensitive;
  EXPECT_TRUE(insensitive.ends_with("\n\n\nString:        AB\nReplace:     XAB\n")) << insensitive;
  const std::string sensitive = EndlessReplacementMessage(OneString({"", "ab", "xab", true, false, true}), 0);
  EXPECT_TRUE(sensitive.ends_with("\n\n\nString:        ab\nReplace:     xab\n")) << sensitive;
}

// The string rules as every front end applies them: string 2 of a record
// set from the user's choice, then checked.
struct RuleCase {
  const char* name;
  StringChoice chosen;
  // The values the rules may change. The hex, word, all and negate boxes have no column here,
  // since the test expects them in the record just as chosen.
  int32_t case_sensitive, special, join, starts_at_line_start, ends_at_line_end;
  bool refused;
};

// Hex wins over the other boxes: it switches case sensitivity on and the pattern box off. The line
// anchors of "^ab$" set their two flags only when the string is a pattern, and the text itself
// keeps both characters. A join value other than AND, such as 0, ends up as OR.
TEST(StringRulesTest, SetsTheOptionsByTheRulesAndChecksTheReplacement) {
  using O = StringOptions;
  const RuleCase cases[] = {
      {"plain, boxes as chosen", {"abc", "", O{.word = true, .all = true, .negate = true}, kJoinOr},
       0, 0, kJoinOr, 0, 0, false},
      {"case box kept", {"abc", "", O{.case_sensitive = true}, kJoinOr}, 1, 0, kJoinOr, 0, 0, false},
      {"hex is case-sensitive", {"4142", "", O{.hex = true}, kJoinOr}, 1, 0, kJoinOr, 0, 0, false},
      {"hex is never a pattern", {"5E41", "", O{.hex = true, .special = true}, kJoinOr}, 1, 0, kJoinOr, 0, 0,
       false},
      {"a pattern takes its line anchors", {"^ab$", "", O{.special = true}, kJoinOr}, 0, 1, kJoinOr, 1, 1, false},
      {"no anchors without the pattern box", {"^ab$", "", O{}, kJoinOr}, 0, 0, kJoinOr, 0, 0, false},
      {"AND join", {"abc", "", O{}, kJoinAnd}, 0, 0, kJoinAnd, 0, 0, false},
      {"any other join is OR", {"abc", "", O{}, 0}, 0, 0, kJoinOr, 0, 0, false},
      {"replacement holding its string refused", {"ab", "xAB", O{}, kJoinOr}, 0, 0, kJoinOr, 0, 0, true},
      {"case-sensitive: another case is no repeat", {"ab", "xAB", O{.case_sensitive = true}, kJoinOr}, 1, 0,
       kJoinOr, 0, 0, false},
      {"string at the replacement's start only", {"ab", "abx", O{}, kJoinOr}, 0, 0, kJoinOr, 0, 0, false},
      {"hex: the bytes repeated", {"4a", "4A4A", O{.hex = true}, kJoinOr}, 1, 0, kJoinOr, 0, 0, true},
  };
  for (const RuleCase& c : cases) {
    TextSearch ts;
    // Index 1 is the second string, so a rule that worked on the first slot by mistake would show.
    SetString(ts, 1, c.chosen, '^', '$');
    EXPECT_EQ(ts.text[1], c.chosen.text) << c.name;
    EXPECT_EQ(ts.replacement[1], c.chosen.replacement) << c.name;
    EXPECT_EQ(ts.hex[1], c.chosen.options.hex ? 1 : 0) << c.name;
    EXPECT_EQ(ts.word[1], c.chosen.options.word ? 1 : 0) << c.name;
    EXPECT_EQ(ts.all[1], c.chosen.options.all ? 1 : 0) << c.name;
    EXPECT_EQ(ts.negate[1], c.chosen.options.negate ? 1 : 0) << c.name;
    EXPECT_EQ(ts.case_sensitive[1], c.case_sensitive) << c.name;
    EXPECT_EQ(ts.special[1], c.special) << c.name;
    EXPECT_EQ(ts.join_operator[1], c.join) << c.name;
    EXPECT_EQ(ts.starts_at_line_start[1], c.starts_at_line_start) << c.name;
    EXPECT_EQ(ts.ends_at_line_end[1], c.ends_at_line_end) << c.name;
    // Runs over all slots; the ones left empty must not cause a refusal.
    const std::optional<StringRefusal> refused = CheckStrings(ts, 0, kTextStringCount);
    // An assertion, so that a missing or unexpected refusal ends the test before its index and
    // message are compared.
    ASSERT_EQ(refused.has_value(), c.refused) << c.name;
    if (refused) {
      EXPECT_EQ(refused->index, 1u) << c.name;
      EXPECT_EQ(refused->message, EndlessReplacementMessage(ts, 1)) << c.name;
    }
  }
}

// A regular expression is checked before the search: it must compile (the
// message gives PCRE2's reason and offset) and its replacement may name
// only its groups. It is exempt from the endless-replacement rule (its scan
// goes on behind each replacement); the working option makes every special
// string one, the --regex mark makes one string one.
TEST(StringRulesTest, RegularExpressionsAreCheckedBeforeTheSearch) {
  using O = StringOptions;
  // The messages number strings from 1, so index 1 reads "String 2". The reason and the offset are
  // PCRE2's own, and a library that words them differently fails these rows. The text "x{2,1}"
  // appears twice: as a regular expression its bounds are out of order, while in the pattern
  // language it is accepted. "xab" for "ab" passes here although the repeat rule would refuse it
  // for a plain string.
  const struct {
    const char* name;
    StringChoice chosen;
    int32_t special_regex;
    std::string message;  // empty: accepted
  } cases[] = {
      {"compiles", {"colou?r", "", O{.special = true, .regex = true}, kJoinOr}, 0, ""},
      {"unclosed group", {"a(b", "", O{.special = true, .regex = true}, kJoinOr}, 0,
       "String 2 is not a valid regular expression: missing closing parenthesis at offset 3.\n\nString:        "
       "a(b\n"},
      {"bad by the working option", {"x{2,1}", "", O{.special = true}, kJoinOr}, 1,
       "String 2 is not a valid regular expression: numbers out of order in {} quantifier at offset 5.\n\n"
       "String:        x{2,1}\n"},
      {"the pattern language without the option", {"x{2,1}", "", O{.special = true}, kJoinOr}, 0, ""},
      {"a hex string is never one", {"5B", "", O{.hex = true, .special = true, .regex = true}, kJoinOr}, 1, ""},
      {"its own groups", {"(a)(?<n>b)", "$2${1}${n}$$", O{.special = true, .regex = true}, kJoinOr}, 0, ""},
      {"a group it lacks", {"(a)", "x$2", O{.special = true, .regex = true}, kJoinOr}, 0,
       "String 2: the replacement refers to group 2, but the expression has 1 group.\n\nString:        (a)\n"
       "Replace:     x$2\n"},
      {"a name it lacks", {"(?<n>a)", "${m}", O{.special = true, .regex = true}, kJoinOr}, 0,
       "String 2: the replacement refers to group m, which the expression does not name.\n\nString:        "
       "(?<n>a)\nReplace:     ${m}\n"},
      {"its own text in the replacement", {"ab", "xab", O{.special = true, .regex = true}, kJoinOr}, 0, ""},
  };
  for (const auto& c : cases) {
    TextSearch ts;
    ts.special_regex = c.special_regex;
    SetString(ts, 1, c.chosen, '^', '$');
    const std::optional<StringRefusal> refused = CheckStrings(ts, 0, kTextStringCount);
    // No refusal is compared as an empty text, which is why an empty message in a row means
    // accepted.
    EXPECT_EQ(refused ? refused->message : std::string(), c.message) << c.name;
    // The expression check alone must reach the same verdict, which shows that a refusal here does
    // not come from the repeat rule.
    EXPECT_EQ(CheckExpressions(ts, 0, kTextStringCount).has_value(), !c.message.empty()) << c.name;
  }
}

TEST(StringRulesTest, AnEmptyTextClearsTheStringAndTheCheckKeepsToItsRange) {
  TextSearch ts;
  // "xab" holds "ab" at offset 1, so this string is refused whenever the range includes index 2.
  SetString(ts, 2, {"ab", "xab", {}, kJoinAnd}, '^', '$');
  EXPECT_EQ(CheckStrings(ts, 0, 2), std::nullopt) << "string 3 lies outside the range";
  // An assertion, because the next line reads the refusal and needs it to be there.
  ASSERT_TRUE(CheckStrings(ts, 1, 5).has_value());
  EXPECT_EQ(CheckStrings(ts, 1, 5)->index, 2u);

  // Sets the same slot again, now with an empty text. The string, its replacement and the replace
  // flag from the first call must all go, even though a replacement is passed, and the record that
  // was refused above is then accepted over the full range.
  SetString(ts, 2, {"", "xab", {}, kJoinAnd}, '^', '$');
  EXPECT_EQ(ts.in_use[2], 0);
  EXPECT_EQ(ts.replace[2], 0) << "no replacement without a string";
  EXPECT_TRUE(ts.replacement[2].empty());
  EXPECT_EQ(CheckStrings(ts, 0, kTextStringCount), std::nullopt);
}

}  // namespace
}  // namespace vyx
