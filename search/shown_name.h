// How a name from disk is shown in a result line. A Linux name may hold any
// byte but "/" and NUL; a control character in it (a line feed above all)
// would break the list into fake lines, so it is shown as "?". The name
// itself, as the file system has it, travels beside the line as its host
// path.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

inline bool IsShownAsQuestionMark(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Appends name to out with every control character shown as "?".
inline void AppendShownName(std::string& out, std::string_view name) {
  const std::size_t start = out.size();
  out.append(name);
  for (std::size_t i = start; i < out.size(); ++i) {
    if (IsShownAsQuestionMark(static_cast<unsigned char>(out[i]))) out[i] = '?';
  }
}

}  // namespace vyx
