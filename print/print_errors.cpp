/*
 * Turns the numeric codes of a failed printing call into the lines that follow the first line of
 * its error text. Two constant tables hold the descriptions, one for window-system errors and one
 * for return codes, and both are searched by the same helper. A code without an entry still shows
 * its number, just without a description.
 */
#include "print/print_errors.h"

#include <cstdio>
#include <span>

namespace vyx {
namespace {

struct Described {
  uint32_t code;
  std::string_view text;
};

// Each text brings its own newline, because ErrorExplanation appends it as it is; an entry without
// one would run into whatever follows.
constexpr Described kWindowErrors[] = {
    {0x1304, "Name not found, possible forms mismatch.\n"},
    {0x2017, "Device context is associated.\n"},
    {0x2023, "Device function not supported by presentation driver.\n"},
    {0x202B, "Escape code is not supported on DevEscape\n"},
    {0x202D, "Font and mode mismatch.\n"},
    {0x205F, "Invalid data on DevOpenDC.\n"},
    {0x2060, "Invalid type parameter on DevOpenDC.\n"},
    {0x2067, "Invalid driver name.\n"},
    {0x206E, "Invalid data on DevEscape.\n"},
    {0x207C, "Invalid device-context handle.\n"},
    {0x207F, "Invalid presentation-space handle.\n"},
    {0x2092, "Invalid length or count.\n"},
    {0x2097, "An invalid device logical address.\n"},
    {0x20A9, "An invalid or incompatible presentation space options.\n"},
    {0x20BA, "Invalid size for presentation space.\n"},
    {0x20F4, "Presentation space is busy.\n"},
    {0x4008, "Spooler print job has been aborted or redirected to a file.\n"},
};

constexpr Described kReturnCodes[] = {
    {2, "File not found.\n"},
    {3, "Path not found.\n"},
    {4, "Too many open files.\n"},
    {5, "Access is denied.\n"},
    {12, "Invalid access.\n"},
    {26, "Not a DOS disk.\n"},
    {32, "Sharing violation.\n"},
    {36, "Sharing buffer exceeded.\n"},
    {50, "Request not supported by the network.\n"},
    {53, "The network path cannot be located.\n"},
    {87, "Invalid parameter.\n"},
    {99, "Device in use.\n"},
    {108, "Drive locked.\n"},
    {110, "Open failed / file not found.\n"},
    {111, "Buffer overflow.\n"},
    {206, "Filename exceedes range.\n"},
    {234, "Additional data is available, buffer to small.\n"},
    {2150, "The printer queue does not exist.\n"},
    {2161, "The spooler is not running.\n"},
};

// The view points at a string literal, so it stays valid after the call. An unknown code gives an
// empty view, which adds nothing when appended.
std::string_view Find(std::span<const Described> table, uint32_t code) {
  for (const Described& d : table) {
    if (d.code == code) return d.text;
  }
  return {};
}

}  // namespace

// Only the low 16 bits are looked up: 0x00082067 finds 0x2067, "Invalid driver name."
std::string_view WindowErrorDescription(uint32_t code) { return Find(kWindowErrors, code & 0xFFFF); }

std::string_view ReturnCodeDescription(int32_t code) {
  return code < 0 ? std::string_view() : Find(kReturnCodes, static_cast<uint32_t>(code));
}

// Return code 2150 alone gives "RetCode = 2150" and the queue's description on the next line; -1
// gives its number line only; two zeros give an empty string.
std::string ErrorExplanation(uint32_t window_error, int32_t return_code) {
  std::string text;
  char line[64];
  if (window_error != 0) {
    std::snprintf(line, sizeof line, "WinGetLastError = %x\n", static_cast<unsigned>(window_error));
    text += line;
    text += WindowErrorDescription(window_error);
  }
  if (return_code != 0) {
    std::snprintf(line, sizeof line, "RetCode = %d\n", static_cast<int>(return_code));
    text += line;
    text += ReturnCodeDescription(return_code);
  }
  return text;
}

}  // namespace vyx
