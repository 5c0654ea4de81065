/*
 * Guards a replacement run against text that would be found again inside its own replacement.
 * EndlessReplacement walks the strings, StringReplacementRepeats picks the form to compare, and
 * ReplacementRepeatsString does the search. Nothing here changes the record, and the message is
 * only built, not shown.
 */
#include "text/replacement_check.h"

#include "platform/ascii_upper.h"

namespace vyx {

// Searching from index 1 lets a copy at the very start pass: "Hello" to "Hello world" gives false,
// "Hello world Hello" is hit at 12. Overlaps count too, so "aa" in "aaa" is hit at 1. An empty
// text must leave first, since find would match it in any non-empty replacement.
bool ReplacementRepeatsString(std::string_view text, std::string_view replacement, bool case_sensitive) {
  if (text.empty()) return false;
  if (case_sensitive) return replacement.find(text, 1) != std::string_view::npos;
  return UpperAscii(replacement).find(UpperAscii(text), 1) != std::string::npos;
}

bool StringReplacementRepeats(const TextSearch& strings, std::size_t i) {
  if (strings.text.at(i).empty()) return false;
  // A regular expression's scan goes on behind its replacement.
  if (strings.IsRegex(i)) return false;
  // A hex string is found by its bytes: its digits could match at half a
  // byte, or differ only in the case of a digit, where the bytes do not.
  if (strings.hex[i] == 1) {
    // Digits "12" occur in "3124" at index 1, but the bytes 31 24 hold no byte 12.
    return ReplacementRepeatsString(strings.hex_bytes[i], strings.hex_replacement[i], true);
  }
  return ReplacementRepeatsString(strings.text[i], strings.replacement[i], strings.case_sensitive[i] == 1);
}

std::optional<std::size_t> EndlessReplacement(const TextSearch& strings, std::size_t first, std::size_t last) {
  bool any_replacement = false;
  for (int32_t r : strings.replace) any_replacement = any_replacement || r == 1;
  if (!any_replacement) return std::nullopt;
  // The second bound keeps i inside the record when last is larger.
  for (std::size_t i = first; i < last && i < kTextStringCount; ++i) {
    if (StringReplacementRepeats(strings, i)) return i;
  }
  return std::nullopt;
}

std::string EndlessReplacementMessage(const TextSearch& strings, std::size_t i) {
  const bool exact = strings.case_sensitive.at(i) == 1;
  const std::string text = exact ? strings.text[i] : UpperAscii(strings.text[i]);
  const std::string replacement = exact ? strings.replacement[i] : UpperAscii(strings.replacement[i]);
  return "The string you are searching for is contained more than once in the replaced string. This produces an "
         "endless replacement like in replacing \"Hello\" by \"Hello world Hello\". Replace the second occurrence by "
         "something fancy like \"!!<<>>!!\" and replace this in a second run. You can do this in one step using the "
         "Text Strings 2-5 dialog. \nChange \"Hello\" into \"Hello world !<<>>!!\" and then \"!!<<>>!!\" into "
         "\"Hello\". \n\n\nString:        " +
         text + "\nReplace:     " + replacement + "\n";
}

}  // namespace vyx
