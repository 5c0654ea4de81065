/*
 * Turns a user's choices into the flags of a TextSearch slot and refuses strings that a search
 * should not run with. The setters write one slot, and SetString chains them so that the options
 * stand before the text goes in. The checks only read the record, stop at the first problem and
 * return the slot's index with a message for the user.
 */
#include "text/string_rules.h"

#include "text/regex_program.h"
#include "text/replacement_check.h"

namespace vyx {

void SetStringOptions(TextSearch& strings, std::size_t i, const StringOptions& chosen, char start_of_line,
                      char end_of_line) {
  strings.hex.at(i) = chosen.hex ? 1 : 0;
  strings.word[i] = chosen.word ? 1 : 0;
  strings.all[i] = chosen.all ? 1 : 0;
  strings.negate[i] = chosen.negate ? 1 : 0;
  // Hex overrides the pattern choices: hex, special and regex chosen together store hex 1,
  // case_sensitive 1, special 0 and regex 0.
  strings.case_sensitive[i] = chosen.hex || chosen.case_sensitive ? 1 : 0;
  strings.special[i] = !chosen.hex && chosen.special ? 1 : 0;
  strings.regex[i] = !chosen.hex && chosen.special && chosen.regex ? 1 : 0;
  strings.UpdateLineAnchors(i, start_of_line, end_of_line);
}

void SetStringJoin(TextSearch& strings, std::size_t i, int32_t join) {
  strings.join_operator.at(i) = join == kJoinAnd ? kJoinAnd : kJoinOr;
}

void SetString(TextSearch& strings, std::size_t i, const StringChoice& chosen, char start_of_line,
               char end_of_line) {
  SetStringOptions(strings, i, chosen.options, start_of_line, end_of_line);
  SetStringJoin(strings, i, chosen.join);
  strings.SetText(i, chosen.text, start_of_line, end_of_line);
  // Comes after SetText, so that a slot the text leaves out of use is given no replacement.
  if (strings.in_use[i] == 1) strings.SetReplacement(i, chosen.replacement);
}

std::optional<StringRefusal> CheckExpressions(const TextSearch& strings, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last && i < kTextStringCount; ++i) {
    if (strings.text[i].empty() || !strings.IsRegex(i)) continue;
    const auto program = RegexProgram::Compile(
        strings.text[i], {.caseless = strings.case_sensitive[i] != 1, .utf8 = strings.regex_utf8 == 1});
    const std::string number = std::to_string(i + 1);
    if (!program) {
      return StringRefusal{i, "String " + number + " is not a valid regular expression: " + program.error().message +
                                  " at offset " + std::to_string(program.error().offset) + ".\n\nString:        " +
                                  strings.text[i] + "\n"};
    }
    // The template is checked against the groups of the compiled program, so this has to follow
    // the compile test; an inactive replacement is not looked at.
    if (strings.replace[i] != 1) continue;
    if (const std::optional<std::string> problem = (*program)->CheckTemplate(strings.replacement[i])) {
      return StringRefusal{i, "String " + number + ": " + *problem + ".\n\nString:        " + strings.text[i] +
                                  "\nReplace:     " + strings.replacement[i] + "\n"};
    }
  }
  return std::nullopt;
}

std::optional<StringRefusal> CheckStrings(const TextSearch& strings, std::size_t first, std::size_t last) {
  // A bad expression is reported ahead of an endless replacement, even one in a lower slot.
  if (std::optional<StringRefusal> bad = CheckExpressions(strings, first, last)) return bad;
  const std::optional<std::size_t> endless = EndlessReplacement(strings, first, last);
  if (!endless) return std::nullopt;
  return StringRefusal{*endless, EndlessReplacementMessage(strings, *endless)};
}

}  // namespace vyx
