/*
 * Turns file dates, clock readings and typed dates into text in the national layout, and typed
 * text back into dates. Field order and separators come from one settings object per call, so a
 * text never mixes two sets. The overloads without settings take a single snapshot from National,
 * while MakeTimeStamp reloads the process-wide settings. Parsing clamps before it stores, and the
 * text it returns is printed from the clamped values.
 */
#include "settings/national_dates.h"

#include <algorithm>
#include <cstdio>

namespace vyx {
namespace {

// snprintf into a string; the texts here are short and bounded.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char buffer[128];
  int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return {};
  // snprintf returns the length the whole text would need, so it is capped at the 127 bytes that
  // fit. Taking the length from n also keeps what follows a NUL separator.
  return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// Decimal value of the field text[pos, pos+len): leading blanks skipped,
// stops at the first non-digit; bytes past the end of the text are absent.
unsigned ReadField(std::string_view text, size_t pos, size_t len) {
  // substr throws when pos lies past the end, so a short text is tested first and yields an empty
  // field, which reads as 0.
  std::string_view field = pos < text.size() ? text.substr(pos, len) : std::string_view();
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  unsigned value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10 + (field[i] - '0');
  return value;
}

}  // namespace

std::string_view HourSuffix(const NationalSettings& s, unsigned hours) {
  if (s.uGlobalTimeFmt != 0) return {};
  return hours < 12 ? "AM" : "PM";
}

std::string FormatFileDateTime(const NationalSettings& s, FDATE date, FTIME time) {
  const char ds = s.cGlobalDateSep;
  const char ts = s.cGlobalTimeSep;
  const unsigned hours = time.hours();
  // The %s conversion needs a NUL-terminated text, which a string_view does not promise, hence the
  // copy.
  const std::string suffix(HourSuffix(s, hours));
  const unsigned seconds = time.twosecs() * 2;
  switch (s.uGlobalDateFmt) {
    case 0:
      return Format("%02u%c%02u%c%04u  %02u%c%02u%c%02u %s", date.month(), ds, date.day(), ds, date.year(), hours,
                    ts, time.minutes(), ts, seconds, suffix.c_str());
    case 1:
      return Format("%02u%c%02u%c%04u  %02u%c%02u%c%02u %s", date.day(), ds, date.month(), ds, date.year(), hours,
                    ts, time.minutes(), ts, seconds, suffix.c_str());
    case 2:
      return Format("%04u%c%02u%c%02u  %02u%c%02u%c%02u %s", date.year(), ds, date.month(), ds, date.day(), hours,
                    ts, time.minutes(), ts, seconds, suffix.c_str());
    default:
      return {};
  }
}

std::string FormatFileDateTime(FDATE date, FTIME time) { return FormatFileDateTime(National(), date, time); }

std::string FormatTimeStamp(const NationalSettings& s, const DateTime& when) {
  const char ds = s.cGlobalDateSep;
  const char ts = s.cGlobalTimeSep;
  const unsigned year = when.year, month = when.month, day = when.day;
  const unsigned hours = when.hours, minutes = when.minutes, seconds = when.seconds, hundredths = when.hundredths;
  const std::string suffix(HourSuffix(s, hours));
  switch (s.uGlobalDateFmt) {
    case 0:
      return Format("Date: %u%c%u%c%u Time: %.2u%c%.2u%c%.2u%c%u %s", month, ds, day, ds, year, hours, ts,
                    minutes, ts, seconds, ts, hundredths, suffix.c_str());
    case 1:
      return Format("Date: %u%c%u%c%u Time:  %.2u%c%.2u%c%.2u%c%u %s", day, ds, month, ds, year, hours, ts,
                    minutes, ts, seconds, ts, hundredths, suffix.c_str());
    case 2:
      return Format("Date: %u%c%u%c%u Time:  %.2u%c%.2u%c%.2u%c%u %s", year, ds, month, ds, day, hours, ts,
                    minutes, ts, seconds, ts, hundredths, suffix.c_str());
    default:
      return {};
  }
}

TimeStampLine MakeTimeStamp(std::string_view prefix, std::string_view suffix) {
  const DateTime when = GetDateTime();
  // The returned set is used directly, so a reload by another thread cannot change the layout
  // between here and the formatting.
  const NationalSettings s = ReloadNationalSettings();
  TimeStampLine out;
  out.stamp = FormatTimeStamp(s, when);
  out.line.reserve(prefix.size() + out.stamp.size() + suffix.size());
  out.line.append(prefix).append(out.stamp).append(suffix);
  return out;
}

// With day-first order and '.', the text " 7. 3.1996" yields 7, 3 and 1996 and is written back
// unchanged. An empty text reads as three zeros, of which the year is raised to 1980, and gives "
// 0. 0.1980".
ParsedDate ParseDateText(const NationalSettings& s, std::string_view text) {
  unsigned year = 0, month = 0, day = 0;
  switch (s.uGlobalDateFmt) {
    case 0:
      month = ReadField(text, 0, 2);
      day = ReadField(text, 3, 2);
      year = ReadField(text, 6, 4);
      break;
    case 1:
      day = ReadField(text, 0, 2);
      month = ReadField(text, 3, 2);
      year = ReadField(text, 6, 4);
      break;
    case 2:
      year = ReadField(text, 0, 4);
      month = ReadField(text, 5, 2);
      day = ReadField(text, 8, 2);
      break;
    default:
      // Leaving here means that the default label of the second switch below is reached by order 2
      // alone.
      return {};
  }
  // FDATE packs the year as 7 bits counted from 1980, the month as 4 bits and the day as 5. The
  // limits are the ends of those bit fields, not calendar limits: month 13 or 31 February passes
  // unchanged.
  year = std::clamp(year, 1980u, 2107u);
  month = std::min(month, 15u);
  day = std::min(day, 31u);
  ParsedDate out;
  out.date = FDATE::Make(year, month, day);
  const char ds = s.cGlobalDateSep;
  switch (s.uGlobalDateFmt) {
    case 0: out.normalised = Format("%2u%c%2u%c%4u", month, ds, day, ds, year); break;
    case 1: out.normalised = Format("%2u%c%2u%c%4u", day, ds, month, ds, year); break;
    default: out.normalised = Format("%4u%c%2u%c%2u", year, ds, month, ds, day); break;
  }
  return out;
}

ParsedDate ParseDateText(std::string_view text) { return ParseDateText(National(), text); }

}  // namespace vyx
