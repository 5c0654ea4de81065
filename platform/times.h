// Host times <-> the desktop's packed FDATE/FTIME words, in local time.
// The words cover 1980-01-01 00:00:00 to 2107-12-31 23:59:58 in two-second
// steps; a time outside that range is clamped to the nearest end.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/dos_types.h"

namespace vyx {

// The packed local date and time of a host time (seconds are truncated to
// an even number; fractions are dropped).
FileStamp FileStampFromTime(std::time_t t);
FileStamp FileStampFromTimespec(const std::timespec& t);

// The host time of a packed local date and time (the reverse of the above
// for even seconds). A date that names no real day is normalised as
// mktime does (31 April becomes 1 May).
std::time_t TimeFromFileStamp(FileStamp stamp);

// The current local date and time, packed.
FileStamp CurrentFileStamp();

// The current local date and time as separate fields.
struct DateTime {
  uint16_t year = 0;       // full year, e.g. 2024
  uint8_t month = 0;       // 1-12
  uint8_t day = 0;         // 1-31
  uint8_t hours = 0;       // 0-23
  uint8_t minutes = 0;     // 0-59
  uint8_t seconds = 0;     // 0-59 (60 in a leap second)
  uint8_t hundredths = 0;  // 0-99
  uint8_t weekday = 0;     // 0 = Sunday
};
DateTime GetDateTime();

}  // namespace vyx
