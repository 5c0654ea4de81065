/*
 * Quotes and trims strings in place and builds printf-style text by measuring the result before
 * writing it.
 */
#include "platform/text_routines.h"

#include <cstdio>

namespace vyx {

void QuoteText(std::string& text, char quote) {
  text.insert(text.begin(), quote);
  text.push_back(quote);
}

void TrimBlanks(std::string& text) {
  size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(last + 1);
  text.erase(0, text.find_first_not_of(' '));
}

std::string StringPrintfV(const char* format, va_list args) {
  va_list again;
  // The measuring call uses up args, so the second pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<size_t>(n));
    // n leaves out the terminating null, which lands on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

std::string StringPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StringPrintfV(format, args);
  va_end(args);
  return text;
}

}  // namespace vyx
