// The undo store's size limit from the profile ("UndoStoreLimit").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/profile_file.h"

namespace vyx {

// "262144", "256K", "256M", "1G" (the letter in either case, binary
// multiples) as bytes; nullopt for anything else or a number too large.
std::optional<uint64_t> ParseByteSize(std::string_view text);

// The limit in bytes; a value that does not parse reads as the default (256M).
uint64_t LoadUndoStoreLimit(const Profile& profile);

}  // namespace vyx
