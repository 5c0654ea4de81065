/*
 * Turns the national date order and separator into the fixed places of a ten-character date, and
 * reads such a text back into a packed date. The layout, the mask, the separator test and the hint
 * each choose by the same order number, so a change to one order has to be made in all four.
 * Reading checks the length, then the digits, then the calendar, and each step relies on the one
 * before.
 */
#include "settings/typed_dates.h"

namespace vyx {
namespace {

bool LeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DaysIn(unsigned year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12, as it indexes the table; 2000 gives 29 for February, 1900 gives 28.
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// The digits text[pos, pos+len) as a number; nullopt when any is not a digit.
std::optional<unsigned> Digits(std::string_view text, std::size_t pos, std::size_t len) {
  unsigned value = 0;
  for (std::size_t i = pos; i < pos + len; ++i) {
    // Blanks left over from the mask end up here, so a half-filled field yields no number.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

}  // namespace

TypedDateLayout TypedDateLayoutFor(uint16_t order) {
  switch (order) {
    case 1: return {0, 3, 6};
    case 2: return {8, 5, 0};
    default: return {3, 0, 6};
  }
}

std::string BlankDateMask(const NationalSettings& s) {
  const char sep = s.cGlobalDateSep;
  if (s.uGlobalDateFmt == 2) return std::string("    ") + sep + "  " + sep + "  ";
  return std::string("  ") + sep + "  " + sep + "    ";
}

bool IsDateSeparatorPlace(const NationalSettings& s, std::size_t pos) {
  return s.uGlobalDateFmt == 2 ? pos == 4 || pos == 7 : pos == 2 || pos == 5;
}

std::string DateFormatHint(const NationalSettings& s) {
  const std::string sep(1, s.cGlobalDateSep);
  switch (s.uGlobalDateFmt) {
    case 1: return "DD" + sep + "MM" + sep + "YYYY";
    case 2: return "YYYY" + sep + "MM" + sep + "DD";
    default: return "MM" + sep + "DD" + sep + "YYYY";
  }
}

std::optional<FDATE> CompleteTypedDate(const NationalSettings& s, std::string_view text) {
  // Must come first: Digits indexes the text without a bounds check, and every layout ends exactly
  // at place 10.
  if (text.size() != kTypedDateLength) return std::nullopt;
  const TypedDateLayout at = TypedDateLayoutFor(s.uGlobalDateFmt);
  const auto year = Digits(text, at.year, 4), month = Digits(text, at.month, 2), day = Digits(text, at.day, 2);
  if (!year || !month || !day) return std::nullopt;
  // The month is tested before DaysIn is called, so month 0 or 13 never reaches its table.
  if (*year < 1980 || *year > 2107 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month)) {
    return std::nullopt;
  }
  return FDATE::Make(*year, *month, *day);
}

}  // namespace vyx
