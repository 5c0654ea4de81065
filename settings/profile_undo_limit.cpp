/*
 * Turns a size text with an optional K, M or G into bytes, and reads the undo store's limit
 * through that parser; a stored value it refuses gives way to the key's default, parsed the same
 * way.
 */
#include "settings/profile_undo_limit.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "settings/profile_access.h"
#include "settings/profile_keys.h"

namespace vyx {

std::optional<uint64_t> ParseByteSize(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  uint64_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  const std::string_view unit = text.substr(static_cast<std::size_t>(end - text.data()));
  int shift = 0;
  if (unit.size() == 1) {
    switch (std::toupper(static_cast<unsigned char>(unit[0]))) {
      case 'K': shift = 10; break;
      case 'M': shift = 20; break;
      case 'G': shift = 30; break;
      default: return std::nullopt;
    }
  } else if (!unit.empty()) {
    return std::nullopt;
  }
  // Tested before the shift, which would lose the high bits silently; with G the largest number
  // accepted is 2^34 - 1.
  if (number > (std::numeric_limits<uint64_t>::max() >> shift)) return std::nullopt;
  return number << shift;
}

uint64_t LoadUndoStoreLimit(const Profile& profile) {
  if (auto limit = ParseByteSize(ReadString(profile, profile_keys::kUndoStoreLimit))) return *limit;
  // Dereferenced without a check, so the key's default must itself be a text that ParseByteSize
  // accepts.
  return *ParseByteSize(profile_keys::kUndoStoreLimit.default_value);
}

}  // namespace vyx
