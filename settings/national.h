// The national date and time settings that every date and time text of the
// program follows: the order of the date parts, the date and time
// separators and the 12/24-hour clock. They come from the host locale,
// overridden key by key by the "[PM_National]" values of the profile.
//
// One process-wide copy is kept. Any thread may read it at any time; it is
// written only by LoadNationalSettings / ReloadNationalSettings, and a
// reader always sees one whole, consistent set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyx {

// The four settings the formatters read.
struct NationalSettings {
  uint16_t uGlobalDateFmt = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  char cGlobalDateSep = '\0';   // between date parts
  char cGlobalTimeSep = '\0';   // between time parts
  uint16_t uGlobalTimeFmt = 0;  // 0 = 12-hour clock ("AM"/"PM" suffix), else 24-hour
  char cGlobalThousandsSep = '\0';  // between groups of three digits of every large number
  friend bool operator==(const NationalSettings&, const NationalSettings&) = default;
};

// Raw "PM_National" values as text, each absent when not given:
// "iDate" (integer order), "sDate" (date separator text),
// "iTime" (integer, 0 = 12-hour), "sTime" (time separator text),
// "sThousand" (the separator of digit groups).
struct NationalValues {
  std::optional<std::string> iDate;
  std::optional<std::string> sDate;
  std::optional<std::string> iTime;
  std::optional<std::string> sTime;
  std::optional<std::string> sThousand = std::nullopt;
  friend bool operator==(const NationalValues&, const NationalValues&) = default;
};

// Applies the key rules: each key is taken from `profile` when given and
// usable, else from `locale`, else its default (iDate 1, sDate ".",
// iTime 1, sTime ":"). An integer that does not parse, an "iDate" outside
// 0-2 and an empty "sTime" count as not given. The date separator is the
// first byte of "sDate", replaced by "/" when "sDate" is empty or begins
// with a letter, a digit or a blank; the time separator is the first byte
// of "sTime". The thousands separator is the first byte of "sThousand" when
// that is an ASCII punctuation character (not a letter, digit, blank or a
// byte of a longer character), else ",". The result always holds a valid
// order and non-NUL separators.
NationalSettings ResolveNationalSettings(const NationalValues& locale, const NationalValues& profile);

// Derives the settings from the host locale, applies `profile` (the
// "[PM_National]" section of VYX.INI) over them, stores the result as the
// process-wide settings and returns it. `profile` is kept for later reloads.
// Call once at start so that date fields never see unset settings.
NationalSettings LoadNationalSettings(const NationalValues& profile);

// The same with the profile values of the last LoadNationalSettings (none
// before the first): picks up a changed host locale.
NationalSettings ReloadNationalSettings();

// The process-wide settings. Loads them from the host locale first if
// nothing has been loaded yet, so the result is never the unset zeros.
NationalSettings National();

// The one separator of digit groups every count, total and size the
// program shows or writes uses (National().cGlobalThousandsSep).
char GroupSeparator();

}  // namespace vyx
