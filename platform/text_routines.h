// Small in-place text edits shared by many parts of the program.
#pragma once

#include <cstdarg>

#include <string>

namespace vyx {

// Puts `quote` in front of and behind `text`: abc -> "abc".
void QuoteText(std::string& text, char quote);

// Removes leading and trailing blanks (spaces); inner blanks stay.
void TrimBlanks(std::string& text);

// A printf-style text of any length, e.g.
// StringPrintf("%8s File%s found on Drive  %s", count, ending, drive).
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StringPrintfV(const char* format, va_list args);

}  // namespace vyx
