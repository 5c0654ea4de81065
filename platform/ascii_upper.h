// Upper-casing as the search does it: a-z become A-Z, every other byte
// (digits, punctuation, codes 128-255) stays as it is, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

}  // namespace vyx
