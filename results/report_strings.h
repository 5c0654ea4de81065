// The text string part of the search report: the shown forms of the five
// strings and their replacements, and the report lines that describe the
// strings of a text search.
#pragma once

#include <cstddef>
#include <string>

namespace vyx {

class SearchRun;
struct TextSearch;

// True when string slot i (0-4) takes part in the search: it is in use and
// lies below iTxtSrchUpBound.
bool ReportStringInUse(const SearchRun& session, std::size_t slot);

// Fills shown_text, shown_replacement and string1_copy of the text strings:
// string 1 longer than 43 characters is shown as five blanks, its first 40
// characters and " ... ", a shorter one as "  1: " and the text; strings 2-5
// as "  n: " and the text, cut the same way past 50 characters; a
// replacement as five blanks and the replacement, cut past 50 characters.
// Carriage returns and line feeds are shown as blanks. Strings not in use
// get empty shown texts.
void PrepareShownTexts(SearchRun& session);

// "Case Sensitive? .. Word? .. All? .. Spez? .. Hex? .." of string slot i,
// each "YES" when its flag is 1, else "NO".
std::string StringOptionsLine(const TextSearch& text_search, std::size_t slot);

// Inserts the report lines of the text strings (text search only): the
// condition that joins the strings, then per string its shown text, its
// replacement and its options line; string 1 of 50 characters or more as
// the long-string block in lines of 50 characters.
void TextStringLines(SearchRun& session);

}  // namespace vyx
