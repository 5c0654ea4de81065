// Date and time texts in the national layout: the date and time of a
// directory entry, the time stamp of reports and command file headers, and
// typed dates read back into an FDATE.
//
// Each formatter exists twice: with explicit settings, and with the
// process-wide ones (National()). A date order other than 0, 1 or 2 gives no
// text (an empty string, and a zero FDATE from ParseDateText); loaded
// settings never hold one.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/times.h"
#include "settings/national.h"

namespace vyx {

// "AM" for hours 0-11, "PM" for 12-23 on the 12-hour clock; empty on the
// 24-hour clock. The hour itself is always shown as 00-23.
std::string_view HourSuffix(const NationalSettings& s, unsigned hours);

// The date and time of a directory entry: the date in national order with
// zero-padded two-digit day and month and a four-digit year, two blanks,
// hours, minutes and seconds (two digits each, seconds = stored value * 2),
// one blank and the suffix. E.g. "07.03.1996  14:05:08 " (21 bytes), or
// 23 bytes with "AM"/"PM".
std::string FormatFileDateTime(const NationalSettings& s, FDATE date, FTIME time);
std::string FormatFileDateTime(FDATE date, FTIME time);

// The stamp text "Date: <date> Time: <hh:mm:ss:h> <suffix>": date parts
// without leading zeros, hours, minutes and seconds with at least two digits,
// hundredths without leading zeros after a third time separator. Day-first
// and year-first orders put two blanks after "Time:".
// E.g. "Date: 3/7/1996 Time: 09:05:08:4 AM". `when` as GetDateTime gives it.
std::string FormatTimeStamp(const NationalSettings& s, const DateTime& when);

// A line carrying the current date and time.
struct TimeStampLine {
  std::string line;   // prefix + stamp + suffix
  std::string stamp;  // the stamp alone
};

// Reloads the national settings (so a changed host locale takes effect),
// reads the clock and builds prefix + stamp + suffix.
TimeStampLine MakeTimeStamp(std::string_view prefix, std::string_view suffix = {});

// A typed date read into an FDATE, and the date written back normalised.
struct ParsedDate {
  FDATE date;
  std::string normalised;
};

// Reads a date typed in the national order at fixed positions: for orders
// 0 and 1 two-digit fields at 0-1 and 3-4 and the year at 6-9; for order 2
// the year at 0-3 and two-digit fields at 5-6 and 8-9. The bytes between
// fields are not looked at. Each field skips leading blanks and stops at its
// first non-digit (no digit reads as 0). Values that do not fit the FDATE
// are clamped to its range (year 1980-2107, month 0-15, day 0-31). The
// normalised text shows the stored date with blank-padded two-digit fields:
// "%2u%c%2u%c%4u" (orders 0, 1) or "%4u%c%2u%c%2u" (order 2).
ParsedDate ParseDateText(const NationalSettings& s, std::string_view text);
ParsedDate ParseDateText(std::string_view text);

}  // namespace vyx
