// The check made before a replacement run: a replacement that holds its own
// search string again after its first byte is refused. The scan goes on one
// byte after the start of each replacement, so such a replacement would be
// found and replaced again and again until the file's buffer is full.
// Pure functions: the main window, the text strings dialog and the console
// front end each show the refusal their own way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/text_search.h"

namespace vyx {

// True when text occurs in replacement anywhere but at its very start
// (letters a-z compared upper-cased unless case_sensitive). An empty text
// never does.
bool ReplacementRepeatsString(std::string_view text, std::string_view replacement, bool case_sensitive);

// As ReplacementRepeatsString for string i of the record, in the form the
// scan compares: the byte forms of a hex string, else the texts (with the
// string's case option).
bool StringReplacementRepeats(const TextSearch& strings, std::size_t i);

// When any string has a replacement: the first string of first..last-1
// with a text whose replacement repeats it. nullopt when the run may go on.
std::optional<std::size_t> EndlessReplacement(const TextSearch& strings, std::size_t first, std::size_t last);

// The message that refuses string i's replacement; it shows the string and
// the replacement upper-cased unless the string is case-sensitive.
std::string EndlessReplacementMessage(const TextSearch& strings, std::size_t i);

}  // namespace vyx
