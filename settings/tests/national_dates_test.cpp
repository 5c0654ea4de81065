/*
 * Tests how file dates, time stamps and typed dates follow the national settings: the order of
 * day, month and year, the two separators and the clock. File date formatting and date parsing
 * come in two forms, one given its settings and one using those last read by LoadNationalSettings.
 * The loaded settings outlive a test, so each test that relies on them loads its own first. The
 * tables of cases pass their settings and do not depend on test order.
 */
#include <regex>

#include <gtest/gtest.h>

#include "settings/national_dates.h"

namespace vyx {
namespace {

// order is 0 for month first, 1 for day first and 2 for year first; clock is 0 for AM and PM and 1
// for 24 hours.
NationalSettings Settings(uint16_t order, char date_sep, char time_sep, uint16_t clock) {
  return NationalSettings{order, date_sep, time_sep, clock};
}

const NationalSettings kMdy12 = Settings(0, '/', ':', 0);
const NationalSettings kMdy24 = Settings(0, '/', ':', 1);
const NationalSettings kDmy24 = Settings(1, '.', ':', 1);
const NationalSettings kDmy12 = Settings(1, '.', ':', 0);
const NationalSettings kYmd24 = Settings(2, '-', '.', 1);
const NationalSettings kYmd12 = Settings(2, '-', ':', 0);

// Month and day are single digits, so the expected texts show the padding: 03/07 in a file date,
// 3/7 in a time stamp, blanks when normalised.
const FDATE k7March1996 = FDATE::Make(1996, 3, 7);

TEST(FormatFileDateTime, EachOrderSeparatorAndClock) {
  struct Case {
    const char* name;
    NationalSettings settings;
    FDATE date;
    FTIME time;
    const char* want;
  };
  // The 12-hour setting adds AM or PM but leaves the hour as it is: 14:05:08 becomes 14:05:08 PM
  // and midnight 00:00:00 AM. With 24 hours the text still ends in a blank. FTIME counts seconds
  // in steps of two, so field 29 means 58 and the times here have even seconds. A zero date word
  // is day 0, month 0 of 1980, where the years start.
  const Case cases[] = {
      {"month first, 24 h", kMdy24, k7March1996, FTIME::Make(14, 5, 8), "03/07/1996  14:05:08 "},
      {"day first, 24 h", kDmy24, k7March1996, FTIME::Make(14, 5, 8), "07.03.1996  14:05:08 "},
      {"year first, 24 h, dot time", kYmd24, k7March1996, FTIME::Make(14, 5, 8), "1996-03-07  14.05.08 "},
      {"month first, 12 h afternoon", kMdy12, k7March1996, FTIME::Make(14, 5, 8), "03/07/1996  14:05:08 PM"},
      {"day first, 12 h morning", kDmy12, k7March1996, FTIME::Make(9, 5, 8), "07.03.1996  09:05:08 AM"},
      {"year first, 12 h", kYmd12, k7March1996, FTIME::Make(13, 5, 0), "1996-03-07  13:05:00 PM"},
      {"12 h midnight", kMdy12, k7March1996, FTIME::Make(0, 0, 0), "03/07/1996  00:00:00 AM"},
      {"12 h last minute before noon", kMdy12, k7March1996, FTIME::Make(11, 59, 58), "03/07/1996  11:59:58 AM"},
      {"12 h noon", kMdy12, k7March1996, FTIME::Make(12, 0, 0), "03/07/1996  12:00:00 PM"},
      {"12 h half past noon", kMdy12, k7March1996, FTIME::Make(12, 30, 0), "03/07/1996  12:30:00 PM"},
      {"12 h last second of day", kMdy12, k7March1996, FTIME::Make(23, 59, 58), "03/07/1996  23:59:58 PM"},
      {"seconds field 29 is 58", kDmy24, k7March1996, FTIME{29}, "07.03.1996  00:00:58 "},
      {"earliest date", kDmy24, FDATE::Make(1980, 1, 1), FTIME{}, "01.01.1980  00:00:00 "},
      {"latest date", kYmd24, FDATE::Make(2107, 12, 31), FTIME::Make(23, 59, 58), "2107-12-31  23.59.58 "},
      {"zero word", kDmy24, FDATE{}, FTIME{}, "00.00.1980  00:00:00 "},
      {"odd separators", Settings(1, '#', '\'', 1), k7March1996, FTIME::Make(1, 2, 4), "07#03#1996  01'02'04 "},
      {"unknown order gives nothing", Settings(3, '.', ':', 1), k7March1996, FTIME::Make(1, 2, 4), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFileDateTime(c.settings, c.date, c.time), c.want) << c.name;
  }
}

TEST(FormatFileDateTime, UsesTheLoadedSettings) {
  // The texts come as date order, date separator, clock, time separator, whereas NationalSettings
  // has the clock last.
  LoadNationalSettings({"2", "-", "0", "."});
  EXPECT_EQ(FormatFileDateTime(k7March1996, FTIME::Make(14, 5, 8)), "1996-03-07  14.05.08 PM");
  LoadNationalSettings({"1", ".", "1", ":"});
  EXPECT_EQ(FormatFileDateTime(k7March1996, FTIME::Make(14, 5, 8)), "07.03.1996  14:05:08 ");
}

// The casts drop higher bits, so the year must fit 16 bits and the other values 8.
DateTime At(unsigned year, unsigned month, unsigned day, unsigned h, unsigned m, unsigned s, unsigned hundredths) {
  DateTime dt;
  dt.year = static_cast<uint16_t>(year);
  dt.month = static_cast<uint8_t>(month);
  dt.day = static_cast<uint8_t>(day);
  dt.hours = static_cast<uint8_t>(h);
  dt.minutes = static_cast<uint8_t>(m);
  dt.seconds = static_cast<uint8_t>(s);
  dt.hundredths = static_cast<uint8_t>(hundredths);
  return dt;
}

TEST(FormatTimeStamp, EachOrderAndClock) {
  struct Case {
    const char* name;
    NationalSettings settings;
    DateTime when;
    const char* want;
  };
  const DateTime morning = At(1996, 3, 7, 9, 5, 8, 4);
  // Unlike in a file date, day, month and hundredths are not padded: 4 hundredths print as :4, not
  // :04. Month first has one blank after "Time:", the other two orders have two.
  const Case cases[] = {
      {"month first, 12 h", kMdy12, morning, "Date: 3/7/1996 Time: 09:05:08:4 AM"},
      {"month first, 24 h", kMdy24, morning, "Date: 3/7/1996 Time: 09:05:08:4 "},
      {"day first, two blanks after Time", kDmy24, morning, "Date: 7.3.1996 Time:  09:05:08:4 "},
      {"year first, two blanks after Time", kYmd24, morning, "Date: 1996-3-7 Time:  09.05.08.4 "},
      {"year first, 12 h", kYmd12, morning, "Date: 1996-3-7 Time:  09:05:08:4 AM"},
      {"12 h midnight", kMdy12, At(2024, 12, 31, 0, 0, 0, 0), "Date: 12/31/2024 Time: 00:00:00:0 AM"},
      {"12 h noon", kDmy12, At(2024, 12, 31, 12, 0, 0, 99), "Date: 31.12.2024 Time:  12:00:00:99 PM"},
      {"12 h evening", kMdy12, At(2024, 1, 2, 23, 59, 59, 50), "Date: 1/2/2024 Time: 23:59:59:50 PM"},
      {"unknown order gives nothing", Settings(7, '.', ':', 1), morning, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeStamp(c.settings, c.when), c.want) << c.name;
  }
}

TEST(MakeTimeStamp, LineIsPrefixStampSuffixWithTodaysDate) {
  LoadNationalSettings({"1", ".", "1", ":"});
  // The clock is read on both sides of the calls because midnight may fall between them; the stamp
  // may then carry either day.
  const DateTime before = GetDateTime();
  const TimeStampLine with_suffix = MakeTimeStamp("Search started. ", " <-");
  const TimeStampLine without_suffix = MakeTimeStamp("Search ended. ");
  const DateTime after = GetDateTime();

  // The time cannot be known beforehand, so the line is checked against the stamp returned with
  // it, and the stamp against the pattern below.
  EXPECT_EQ(with_suffix.line, "Search started. " + with_suffix.stamp + " <-");
  EXPECT_EQ(without_suffix.line, "Search ended. " + without_suffix.stamp);

  const std::regex shape(R"(Date: (\d{1,2})\.(\d{1,2})\.(\d{4}) Time:  \d\d:\d\d:\d\d:\d{1,2} )");
  for (const TimeStampLine* t : {&with_suffix, &without_suffix}) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(t->stamp, m, shape)) << t->stamp;
    // Groups 1, 2 and 3 are day, month and year because order 1 was loaded above.
    auto is_day = [&](const DateTime& d) {
      return std::stoul(m[1]) == d.day && std::stoul(m[2]) == d.month && std::stoul(m[3]) == d.year;
    };
    EXPECT_TRUE(is_day(before) || is_day(after)) << t->stamp;
  }
}

TEST(ParseDateText, FixedPositionsPerOrder) {
  struct Case {
    const char* name;
    NationalSettings settings;
    const char* text;
    FDATE want_date;
    const char* want_normalised;
  };
  // Fields are taken by position: with the day first, characters 0-1, 3-4 and 6-9, so 7a.3b.19960
  // gives 7, 3 and 1996 and the last 0 is not read. The clamps are the limits of the packed date,
  // not of the calendar: month 16 becomes 15, the largest four-bit value, and year 2108 becomes
  // 2107, which is 1980 + 127.
  const Case cases[] = {
      {"month first", kMdy24, "03/07/1996", k7March1996, " 3/ 7/1996"},
      {"day first", kDmy24, "07.03.1996", k7March1996, " 7. 3.1996"},
      {"year first", kYmd24, "1996-03-07", k7March1996, "1996- 3- 7"},
      {"normalised with the settings' separator", Settings(1, '/', ':', 1), "07.03.1996", k7March1996,
       " 7/ 3/1996"},
      {"bytes between fields not looked at", kDmy24, "07x03y1996", k7March1996, " 7. 3.1996"},
      {"leading blanks in fields", kDmy24, " 7. 3.1996", k7March1996, " 7. 3.1996"},
      {"field stops at a non-digit", kDmy24, "7a.3b.19960", k7March1996, " 7. 3.1996"},
      {"year first, blank-padded", kYmd24, "1996- 3- 7", k7March1996, "1996- 3- 7"},
      {"two-digit fields", kMdy24, "12/31/2107", FDATE::Make(2107, 12, 31), "12/31/2107"},
      {"missing year reads as the earliest", kDmy24, "07.03", FDATE::Make(1980, 3, 7), " 7. 3.1980"},
      {"empty text", kYmd24, "", FDATE::Make(1980, 0, 0), "1980- 0- 0"},
      {"year before 1980 clamped", kDmy24, "31.12.1979", FDATE::Make(1980, 12, 31), "31.12.1980"},
      {"year after 2107 clamped", kDmy24, "01.01.2108", FDATE::Make(2107, 1, 1), " 1. 1.2107"},
      {"month above 15 clamped", kDmy24, "01.16.2000", FDATE::Make(2000, 15, 1), " 1.15.2000"},
      {"day above 31 clamped", kMdy24, "01/99/2000", FDATE::Make(2000, 1, 31), " 1/31/2000"},
      {"unknown order gives nothing", Settings(3, '.', ':', 1), "07.03.1996", FDATE{}, ""},
  };
  for (const Case& c : cases) {
    ParsedDate got = ParseDateText(c.settings, c.text);
    EXPECT_EQ(got.date, c.want_date) << c.name << ": " << got.date.year() << "-" << got.date.month() << "-"
                                     << got.date.day();
    EXPECT_EQ(got.normalised, c.want_normalised) << c.name;
  }
}

TEST(ParseDateText, RoundTripsFormattedAndNormalisedDates) {
  const NationalSettings settings[] = {kMdy12, kDmy24, kYmd24, Settings(1, '/', ':', 1)};
  const FDATE dates[] = {FDATE::Make(1980, 1, 1), k7March1996, FDATE::Make(2000, 2, 29), FDATE::Make(2107, 12, 31)};
  for (const NationalSettings& s : settings) {
    for (FDATE date : dates) {
      const std::string formatted = FormatFileDateTime(s, date, FTIME::Make(12, 0, 0));
      // The date takes ten characters in each order; this cuts off the time behind it.
      const ParsedDate parsed = ParseDateText(s, formatted.substr(0, 10));
      EXPECT_EQ(parsed.date, date) << formatted << " order " << s.uGlobalDateFmt;
      // Normalising pads with blanks to the same width, so the fields keep their positions and
      // parse again.
      EXPECT_EQ(ParseDateText(s, parsed.normalised).date, date) << parsed.normalised;
    }
  }
}

TEST(ParseDateText, UsesTheLoadedSettings) {
  LoadNationalSettings({"2", "-", "1", ":"});
  EXPECT_EQ(ParseDateText("1996-03-07").date, k7March1996);
  LoadNationalSettings({"0", "/", "1", ":"});
  EXPECT_EQ(ParseDateText("03/07/1996").normalised, " 3/ 7/1996");
}

}  // namespace
}  // namespace vyx
