// The national settings a host locale implies, read from its LC_TIME date
// and time formats (nl_langinfo D_FMT and T_FMT).
#pragma once

#include <locale.h>

#include <string_view>

#include "settings/national.h"

namespace vyx {

// The values a date format (e.g. "%d.%m.%Y") and a time format (e.g.
// "%I:%M:%S %p") imply: "iDate" from the order of the first day, month and
// year fields; "sDate" the text between the first two date fields; "iTime"
// 0 (12-hour) when the time format has %I, %l, %p, %P or %r, else 1 when it
// has an hour field; "sTime" the text between the hour and minute fields.
// A key the formats do not imply stays absent. A separator that begins with
// a non-ASCII byte is not taken as it stands: "sDate" becomes empty (so the
// date rule gives "/"), "sTime" stays absent.
NationalValues NationalValuesFromFormats(std::string_view date_format, std::string_view time_format);

// The values of a locale object (its D_FMT and T_FMT).
NationalValues NationalValuesFromLocale(locale_t locale);

// The values of the user's locale as the environment names it (LC_ALL,
// LC_TIME, LANG), or of the "C" locale when that one is not installed.
NationalValues HostNationalValues();

}  // namespace vyx
