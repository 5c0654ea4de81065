// The working options record filled from and saved to the profile.
#pragma once

#include "platform/dos_types.h"
#include "records/request_records.h"
#include "settings/profile_file.h"

namespace vyx {

// The working option keys. A value the working options dialog would
// never store reads as the key's default: a threads limit outside 1-4095
// (0 would admit no search thread at all), context lines outside 0-99, a
// negative file size limit, a flag outside 16 bits.
WorkingOptions LoadWorkingOptions(const Profile& profile);

// Writes all the keys with one rewrite of the file: the limits and context
// lines as decimal text, the flags as integers, bubble help as 2-byte data.
APIRET SaveWorkingOptions(Profile& profile, const WorkingOptions& options);

}  // namespace vyx
