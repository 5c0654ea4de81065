// The five text strings of a search and their options. Index 0 is string 1
// (edited in the main window), 1-4 are strings 2-5 (the text strings dialog).
// The derived fields (in use, byte forms, line anchors) are kept by the
// setters below; the matcher relies on them.
//
// Lengths are the sizes of the strings: a text's length is text[i].size()
// (for a hex string the number of hex digits), a byte form's length is
// hex_bytes[i].size(). Byte forms are raw bytes held in std::string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

inline constexpr std::size_t kTextStringCount = 5;
// Most characters a text may hold: string 1, and strings 2-5.
inline constexpr std::size_t kString1TextMax = 1999;
inline constexpr std::size_t kFurtherTextMax = 519;
// Most characters of any replacement text.
inline constexpr std::size_t kReplacementMax = 1999;
// Most bytes of a byte form: string 1, strings 2-5, any replacement.
inline constexpr std::size_t kString1HexMax = 1000;
inline constexpr std::size_t kFurtherHexMax = 260;
inline constexpr std::size_t kReplacementHexMax = 1000;

// How string i (2-5) joins the strings before it; any other value counts as OR.
inline constexpr int32_t kJoinAnd = 1;
inline constexpr int32_t kJoinOr = 2;

// Value of the hexadecimal digit pair at the start of text: "0"-"9" are 0-9,
// "A"-"F" and "a"-"f" are 10-15, any other byte is 0. Two or more characters
// give 16*first+second, one character its own value, none 0.
uint8_t HexPairValue(std::string_view text);

// The bytes of a run of hex digits, two digits a byte (HexPairValue); a last
// single digit gives its own value. At most max_bytes bytes are made.
std::string HexDigitsToBytes(std::string_view digits, std::size_t max_bytes);

template <typename T>
using PerString = std::array<T, kTextStringCount>;

struct TextSearch {
  PerString<std::string> text;              // as typed; in hex mode the hex digits
  PerString<std::string> hex_bytes;         // bytes made from text's digits
  PerString<std::string> replacement;       // replacement as typed
  PerString<std::string> hex_replacement;   // bytes made from the replacement's digits
  PerString<std::string> shown_text;        // text as the output and the report show it
  PerString<std::string> shown_replacement; // replacement as shown
  std::string string1_copy;                 // copy of string 1's text for the report

  PerString<int32_t> join_operator{};       // strings 2-5: kJoinAnd, kJoinOr (others: OR)
  PerString<int32_t> negate{};              // 1: the condition uses the string's absence
  PerString<int32_t> all{};                 // 1: every occurrence; 0: the first one only
  PerString<int32_t> word{};                // 1: whole words only
  PerString<int32_t> case_sensitive{};      // 1: letters must match in case
  PerString<int32_t> hex{};                 // 1: given in hexadecimal (implies exact compare)
  PerString<int32_t> in_use{};              // 1: text is not empty
  PerString<int32_t> replace{};             // 1: replacement is not empty
  PerString<int32_t> special{};             // 1: a metacharacter pattern
  PerString<int32_t> starts_at_line_start{};// 1: special, first char is the start-of-line char
  PerString<int32_t> ends_at_line_end{};    // 1: special, last char is the end-of-line char
  PerString<int32_t> end_adjustment{};      // -1 when ends_at_line_end, else 0
  int32_t more_strings_on = 0;              // 1: strings 2-5 are switched on
  // Regular expressions (PCRE2) in place of the pattern language.
  PerString<int32_t> regex{};               // 1: special, and a regular expression whatever special_regex says
  int32_t special_regex = 0;                // 1: every special string is a regular expression (working option)
  int32_t regex_utf8 = 0;                   // 1: regular expressions read the text as UTF-8 (working option)
  int32_t replacement_written = 0;          // 1: the current file's changes were written back

  // Most characters of string i's text (string 1 holds more than 2-5).
  static constexpr std::size_t TextMax(std::size_t i) { return i == 0 ? kString1TextMax : kFurtherTextMax; }
  static constexpr std::size_t HexMax(std::size_t i) { return i == 0 ? kString1HexMax : kFurtherHexMax; }

  // Stores string i's text (cut to TextMax(i)) and derives in_use, the byte
  // form and the line anchors (start_of_line / end_of_line: the metacharacter
  // set in force). An empty text also empties the replacement.
  void SetText(std::size_t i, std::string_view typed, char start_of_line, char end_of_line);
  // Stores string i's replacement (cut to kReplacementMax) and derives replace
  // and its byte form.
  void SetReplacement(std::size_t i, std::string_view typed);
  // Recomputes string i's line anchors, after its text, its special or hex
  // option, or the metacharacter set changed. A hex string has no anchors.
  void UpdateLineAnchors(std::size_t i, char start_of_line, char end_of_line);
  // Empties string i's text and replacement and clears what derives from them.
  void ClearString(std::size_t i);

  // True when string i is a regular expression: a special string (never
  // hex) marked as one, or any special string while special_regex is on.
  bool IsRegex(std::size_t i) const {
    return special[i] == 1 && hex[i] != 1 && (regex[i] == 1 || special_regex == 1);
  }

  void Reset() { *this = TextSearch{}; }
};

}  // namespace vyx
