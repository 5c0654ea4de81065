// The rules of a text string, the same for the main window, the text strings
// dialog and the console front end: what the user chose is turned into the
// string's options in the TextSearch record here, and the strings are
// checked here before a search runs.
//  - A hex string is always case-sensitive (its bytes are compared as they
//    are) and never a pattern.
//  - A string joins the strings before it with AND or OR; any choice other
//    than AND counts as OR.
//  - A replacement must not hold its own string again after its start (the
//    scan would replace the replacement again and again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/text_search.h"

namespace vyx {

// The option boxes of one string as the user set them.
struct StringOptions {
  bool case_sensitive = false;
  bool word = false;
  bool all = false;
  bool negate = false;
  bool hex = false;
  bool special = false;  // the pattern language
  bool regex = false;    // with special: a regular expression, whatever the working options say
};

// One string as the user gave it.
struct StringChoice {
  std::string_view text;         // as typed; hex digits for a hex string
  std::string_view replacement;  // empty: no replacement
  StringOptions options;
  int32_t join = kJoinOr;        // kJoinAnd or kJoinOr
};

// The options of string i into the record, the hex rule applied, and its
// line anchors recomputed (start_of_line / end_of_line: the metacharacter set
// in force). The text and the replacement are left as they are.
void SetStringOptions(TextSearch& strings, std::size_t i, const StringOptions& chosen, char start_of_line,
                      char end_of_line);

// How string i joins the strings before it.
void SetStringJoin(TextSearch& strings, std::size_t i, int32_t join);

// The whole of string i: its options and join, then its text and replacement
// (see TextSearch::SetText; an empty text clears the string with its
// replacement).
void SetString(TextSearch& strings, std::size_t i, const StringChoice& chosen, char start_of_line,
               char end_of_line);

// Why a search may not run with the strings as they are.
struct StringRefusal {
  std::size_t index = 0;  // the string refused
  std::string message;    // what the windows show
};

// The regular expressions among strings first..last-1 (in use): each
// must compile, and its replacement may name only groups it has. The
// message gives PCRE2's reason and the offset where it stopped.
std::optional<StringRefusal> CheckExpressions(const TextSearch& strings, std::size_t first, std::size_t last);

// The check made before a search: the regular expressions (above), then
// strings first..last-1 (when any string has a replacement) against the
// endless-replacement rule. nullopt when the search may go on. A regular
// expression is exempt from that rule: the scan goes on behind its
// replacement, so it never meets the replacement again.
std::optional<StringRefusal> CheckStrings(const TextSearch& strings, std::size_t first, std::size_t last);

}  // namespace vyx
