// The size, date and 8.3 criteria kept in the profile between runs, so that
// the criteria dialog and the search start again from what the user last
// confirmed ("SizeDateCriteria", a 64-byte data record).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/dos_types.h"
#include "records/request_records.h"
#include "settings/profile_file.h"

namespace vyx {

// Layout, little-endian: size on, size relation, date on, date relation
// (int32 each), size value (uint32), size text (10 bytes), first and second
// date text (11 bytes each, NUL-padded), 8.3 only, date kind (int32 each),
// first and second date (FDATE, 16 bits each).
inline constexpr std::size_t kSizeDateRecordSize = 64;

std::array<uint8_t, kSizeDateRecordSize> PackSizeDateCriteria(const SizeDateCriteria& criteria);

// The record read back. A damaged or missing record never yields criteria
// the dialog would refuse: an unknown relation or kind reads as its default,
// a flag as 0 or 1, a text with a byte that is not printable ASCII as empty,
// and a size criterion whose text is not 1-9 digits as off (its value is
// the number of its text).
SizeDateCriteria UnpackSizeDateCriteria(std::span<const uint8_t, kSizeDateRecordSize> bytes);

// "SizeDateCriteria"; the defaults when the key is missing.
SizeDateCriteria LoadSizeDateCriteria(const Profile& profile);
APIRET SaveSizeDateCriteria(Profile& profile, const SizeDateCriteria& criteria);

}  // namespace vyx
