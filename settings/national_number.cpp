#include "settings/national_number.h"

#include <charconv>
#include <string_view>

namespace vyx {
namespace {

// Inserts the separator after every group of three characters counted from
// the end, except where the group would start the text or follow a blank or
// a sign.
std::string Group(std::string_view digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  int in_group = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out += digits[i];
    if (++in_group == 3) {
      in_group = 0;
      bool first = i == 0;
      if (!first && digits[i - 1] != ' ' && digits[i - 1] != '-' && digits[i - 1] != '+') out += separator;
    }
  }
  return std::string(out.rbegin(), out.rend());
}

template <typename T>
std::string Make(T value, char separator) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;  // 24 bytes hold every 64-bit value with its sign
  return Group(std::string_view(buffer, static_cast<size_t>(end - buffer)), separator);
}

}  // namespace

std::string UtMakeNumberSigned(int64_t value, char separator) { return Make(value, separator); }

std::string UtMakeNumberUnsigned(uint64_t value, char separator) { return Make(value, separator); }

}  // namespace vyx
