// The string table inside the resource library (not part of its interface).
#pragma once

#include <span>

namespace vyx::res {

struct ResString {
  int id;
  const char* text;
};

// Message and title texts, ordered by id.
std::span<const ResString> MessageStrings();
// Bubble-help texts keyed by control id, ordered by id.
std::span<const ResString> BubbleHelpStrings();

}  // namespace vyx::res
