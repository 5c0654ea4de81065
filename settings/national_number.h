// Large numbers written in decimal with their digits grouped by three.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <string>

namespace vyx {

// The separators the callers use: "," for byte sizes in result lines and
// directory size reports, "." for counts, totals, memory figures and the
// sizes of the duplicate finder.
inline constexpr char kSizeSeparator = ',';
inline constexpr char kCountSeparator = '.';

std::string UtMakeNumberSigned(int64_t value, char separator);
std::string UtMakeNumberUnsigned(uint64_t value, char separator);

// `value` in decimal (a leading "-" when negative) with `separator` after
// every third digit counted from the right, never right after the sign:
// 0 -> "0", 1000 -> "1.000", -1234567 -> "-1.234.567".
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string UtMakeNumber(T value, char separator) {
  if constexpr (std::is_signed_v<T>) {
    return UtMakeNumberSigned(value, separator);
  } else {
    return UtMakeNumberUnsigned(value, separator);
  }
}

}  // namespace vyx
