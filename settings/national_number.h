// Large numbers written in decimal with their digits grouped by three.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <string>

namespace vyx {

// The program's counts, totals and sizes all pass the one separator of
// the national settings (GroupSeparator(), settings/national.h).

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
