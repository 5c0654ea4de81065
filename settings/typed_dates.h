// The shape of a date typed into a date field in the national order: ten
// characters at fixed places (two-digit day and month, four-digit year) with
// the national date separator between the parts. The date fields, the
// criteria they feed and their tests share these rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "settings/national.h"

namespace vyx {

// Length of a typed date, separators included.
inline constexpr std::size_t kTypedDateLength = 10;

// Where each part of a typed date begins: day and month take two places,
// the year four. Order 0 month-day-year, 1 day-month-year, 2 year-month-day
// (any other order is read as 0).
struct TypedDateLayout {
  std::size_t day;
  std::size_t month;
  std::size_t year;
};
TypedDateLayout TypedDateLayoutFor(uint16_t order);

// The empty field: blanks on every digit place and the separator between
// the parts: "  %c  %c    " (orders 0 and 1) or "    %c  %c  " (order 2).
std::string BlankDateMask(const NationalSettings& s);

// True when position pos of a typed date (order s.uGlobalDateFmt) is a
// separator place rather than a digit place.
bool IsDateSeparatorPlace(const NationalSettings& s, std::size_t pos);

// The names "MM", "DD" and "YYYY" in the national order joined by the
// separator, e.g. "DD.MM.YYYY".
std::string DateFormatHint(const NationalSettings& s);

// The date a typed text stands for when it is complete and real: ten
// characters, a digit on every digit place, a year from 1980 to 2107 (what
// a packed date holds), a month 1-12 and a day that exists in that month.
// nullopt for anything else (a blank place, 31 February, year 1979).
std::optional<FDATE> CompleteTypedDate(const NationalSettings& s, std::string_view text);

}  // namespace vyx
