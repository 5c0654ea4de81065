// The text strings of a search in the form the scans use: per slot the bytes
// to look for, how they compare, and the options that shape an occurrence.
// Built once per search from TextSearch; it owns copies, so the scans never
// touch the shared record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "records/text_search.h"
#include "text/regex_program.h"

namespace vyx {

// Character classes of the POSIX locale: letters A-Z and a-z, digits 0-9;
// codes 128-255 belong to no class. A word character is a letter or digit.
constexpr bool IsLetterByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsWordByte(unsigned char c) { return IsLetterByte(c) || IsDigitByte(c); }

enum class StringKind { Plain, Hex, Special, Regex };

struct PreparedString {
  StringKind kind = StringKind::Plain;
  // Plain: the text; hex: its bytes; special: the pattern; regex: the
  // expression. Plain and special texts are upper-cased when case does not
  // matter (a regular expression is compiled caseless instead).
  std::string bytes;
  bool fold_case = false;           // text bytes are upper-cased before comparing (never for hex)
  bool word = false;                // whole words only
  bool all = false;                 // every occurrence, not only the first
  bool starts_at_line_start = false;  // special: the first character anchors at a line start
  bool ends_at_line_end = false;      // special: the last character anchors at a line end
  uint64_t replacement_length = 0;    // bytes of the replacement (hex: its byte form)
  // Regex: the compiled expression (null when it does not compile: the
  // string then never occurs; the search start refuses such strings).
  std::shared_ptr<const RegexProgram> regex;
  bool regex_replacement_groups = false;  // regex: the replacement refers to groups ("$")
};

// True when case does not matter and the bytes hold a letter (upper-cased):
// the text's letters are then upper-cased before comparing.
bool FoldsLetters(const PreparedString& s);

class SearchLiteralSet;

// What a file's scan looks for: the slots below the bound (iTxtSrchUpBound,
// taken within 0..5) and which of them are in use.
struct PreparedStrings {
  PerString<PreparedString> slots;
  PerString<bool> in_use{};
  std::size_t bound = 0;
  bool replacement_mode = false;  // some slot below the bound has a replacement
  // The plain and hex slots in one set (text/search_literal_set.h), made by
  // PrepareStrings when there are two or more; shared by the copies.
  std::shared_ptr<const SearchLiteralSet> literal_set;
  bool any_regex = false;         // some slot below the bound is a regular expression
};

PreparedStrings PrepareStrings(const TextSearch& strings, int32_t bound);

// True when the match [position, position + length) of text is a whole
// word: no word character right before it, none right after it.
bool PassesWordTest(std::string_view text, uint64_t position, uint64_t length);

}  // namespace vyx
