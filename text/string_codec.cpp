/*
 * Converts between raw bytes and hexadecimal digits, with a length limit in each direction.
 */
#include "text/string_codec.h"

#include <algorithm>

#include "platform/ascii_upper.h"
#include "records/text_search.h"

namespace vyx {

std::string BytesToHexDigits(std::string_view bytes, std::size_t max_digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  const std::size_t count = std::min(bytes.size(), max_digits / 2);
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // Where char is signed, a byte above 127 would otherwise shift to a negative index into
    // kDigits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  return out;
}

std::string HexDigitsToText(std::string_view digits, std::size_t max_bytes) {
  std::string bytes = HexDigitsToBytes(digits, max_bytes);
  // The cut comes after the conversion: the digits 410042 give just "A".
  if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
  return bytes;
}


}  // namespace vyx
