/*
 * Folds the found flags of the strings in use into one yes or no for the file, walking the slots
 * in ascending order.
 */
#include "text/text_condition.h"

#include <algorithm>

namespace vyx {

int EvaluateCondition(const TextSearch& strings, int32_t bound, const PerString<int32_t>& found) {
  // A bound outside the slots is clamped, so the arrays are not read past their ends.
  const std::size_t slots = static_cast<std::size_t>(std::clamp<int32_t>(bound, 0, kTextStringCount));
  bool first = true;
  bool result = false;
  for (std::size_t i = 0; i < slots; ++i) {
    if (strings.in_use[i] != 1) continue;
    const bool term = (found[i] != 0) != (strings.negate[i] == 1);
    if (first) {
      result = term;
      first = false;
    } else if (strings.join_operator[i] == kJoinAnd) {
      result = result && term;
      // Without this return, 1 AND 0 OR 1 would go on to 1.
      if (!result) return 0;
    } else {
      result = result || term;
    }
  }
  return result ? 1 : 0;
}

}  // namespace vyx
