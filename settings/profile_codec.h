// How values are spelled in VYX.INI. A text value is written as it stands
// when it is plain printable text (so paths such as C:\OS2\APPS stay as a
// person would type them); any other text is written in double quotes with
// backslash escapes, so that every byte survives a round trip. Data records
// are hex, integers decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// The stored spelling of any byte string. Plain when every byte is printable
// ASCII or part of a well-formed UTF-8 sequence, the value neither begins nor
// ends with a blank and does not begin with a double quote; otherwise quoted,
// with \\ \" \n \r \t and \xHH for the other control, DEL and stray bytes.
std::string EncodeProfileText(std::string_view value);

// The bytes a stored spelling stands for. A well-formed quoted value is
// unescaped; anything else (a plain value, a quote that never closes, an
// unknown escape) is taken literally, so a hand-edited value is never lost.
std::string DecodeProfileText(std::string_view stored);

// Upper-case hex of the bytes, two digits a byte, no separators.
std::string EncodeProfileHex(std::span<const uint8_t> bytes);

// The bytes of a hex value (either case). nullopt when the value has an odd
// length or any character that is not a hex digit.
std::optional<std::vector<uint8_t>> DecodeProfileHex(std::string_view stored);

// The decimal integer a stored number begins with, read the way the
// desktop read numbers from text: leading blanks, an optional sign, digits;
// whatever follows the digits is ignored ("12abc" is 12). nullopt when no
// digit is there or the number does not fit in 64 bits.
std::optional<int64_t> ParseProfileInteger(std::string_view stored);

}  // namespace vyx
