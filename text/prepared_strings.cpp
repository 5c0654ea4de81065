/*
 * Converts the shared search record into self-contained slots and offers two small tests on the
 * result. PrepareStrings fills the slots first and builds the literal set last, because the set is
 * made from the finished slots. The two tests keep no state and read only their arguments.
 */
#include "text/prepared_strings.h"

#include <algorithm>

#include "platform/ascii_upper.h"
#include "text/search_literal_set.h"

namespace vyx {

PreparedStrings PrepareStrings(const TextSearch& strings, int32_t bound) {
  PreparedStrings out;
  out.bound = static_cast<std::size_t>(std::clamp<int32_t>(bound, 0, kTextStringCount));
  for (std::size_t i = 0; i < out.bound; ++i) {
    out.in_use[i] = strings.in_use[i] == 1;
    if (!out.in_use[i]) continue;
    PreparedString& s = out.slots[i];
    const bool hex = strings.hex[i] == 1;
    const bool regex = strings.IsRegex(i);
    // Hex wins over regex and regex over special, so a slot with several flags set still gets one
    // kind.
    s.kind = hex     ? StringKind::Hex
             : regex ? StringKind::Regex
             : strings.special[i] == 1 ? StringKind::Special
                                       : StringKind::Plain;
    s.fold_case = !hex && !regex && strings.case_sensitive[i] != 1;
    // The search start upper-cases these texts already; doing it here keeps
    // the comparison right whoever filled the record.
    s.bytes = hex ? strings.hex_bytes[i] : s.fold_case ? UpperAscii(strings.text[i]) : strings.text[i];
    if (regex) {
      // The record holds the expression as typed; upper-casing it would
      // change its meaning (\w is not \W).
      s.bytes = strings.text[i];
      auto program = RegexProgram::Compile(
          s.bytes, {.caseless = strings.case_sensitive[i] != 1, .utf8 = strings.regex_utf8 == 1});
      // On a compile error s.regex stays null, and ScanRegexRange then returns 0 for the slot.
      if (program) s.regex = std::move(*program);
      s.regex_replacement_groups = strings.replacement[i].find('$') != std::string::npos;
      out.any_regex = true;
    }
    s.word = strings.word[i] == 1;
    s.all = strings.all[i] == 1;
    s.starts_at_line_start = s.kind == StringKind::Special && strings.starts_at_line_start[i] == 1;
    s.ends_at_line_end = s.kind == StringKind::Special && strings.ends_at_line_end[i] == 1;
    s.replacement_length = hex ? strings.hex_replacement[i].size() : strings.replacement[i].size();
    if (strings.replace[i] == 1) out.replacement_mode = true;
  }
  out.literal_set = SearchLiteralSet::Build(out);
  return out;
}

bool FoldsLetters(const PreparedString& s) {
  if (!s.fold_case) return false;
  // Folded bytes are already upper-case, so testing A to Z is enough.
  for (char c : s.bytes) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

// The text's ends count as word boundaries. In "a cat." the match at 2 of length 3 passes, with a
// space before it and a dot at 5; in "cats" the s rejects it.
bool PassesWordTest(std::string_view text, uint64_t position, uint64_t length) {
  if (position > 0 && IsWordByte(static_cast<unsigned char>(text[position - 1]))) return false;
  const uint64_t after = position + length;
  return after >= text.size() || !IsWordByte(static_cast<unsigned char>(text[after]));
}

}  // namespace vyx
