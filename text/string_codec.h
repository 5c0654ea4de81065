// The conversions behind the main window's text string 1 fields: text to
// hexadecimal digits and back ("Hex?"), and the check that a replacement
// does not contain its own search string again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vyx {

// Two upper-case hexadecimal digits per byte ("\t" -> "09"). Only whole
// bytes are converted, at most max_digits / 2 of them.
std::string BytesToHexDigits(std::string_view bytes, std::size_t max_digits);

// The bytes of hexadecimal digits, two digits a byte (a last single digit
// alone; any other character counts as 0), at most max_bytes of them, cut
// at the first zero byte: the text a field can hold.
std::string HexDigitsToText(std::string_view digits, std::size_t max_bytes);

}  // namespace vyx
