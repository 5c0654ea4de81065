/*
 * Checks the conversion between host times and packed stamps, and the reading of the current time,
 * under chosen time zones. The fixture saves TZ, starts each test in UTC and restores the old zone
 * afterwards, while the tests switch zones with UseZone. Inputs are built with UtcTime, which does
 * not depend on the zone in force. TZ belongs to the whole process, so these tests must not share
 * it with other threads that convert times.
 */
#include "platform/times.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace vyx {
namespace {

// Runs a test body in a fixed time zone and restores the old one.
class ZoneTest : public ::testing::Test {
 protected:
  void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    // localtime_r is not required to notice a changed TZ by itself, so tzset has to follow setenv.
    tzset();
  }
  void SetUp() override {
    if (const char* old = std::getenv("TZ")) old_tz_ = old;
    UseZone("UTC0");
  }
  void TearDown() override {
    if (old_tz_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", old_tz_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string old_tz_;
};

// timegm reads the fields as UTC whatever TZ says. Struct tm counts years from 1900 and months
// from 0, so February 2024 is stored as 124 and 1.
std::time_t UtcTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return timegm(&tm);
}

struct StampCase {
  const char* name;
  const char* zone;
  std::time_t host;
  FileStamp expected;
};

// POSIX zone strings count hours west of UTC as positive. In EST5, 02:00 UTC on 1 June is
// therefore 21:00 on 31 May, and in CET-1, 23:30 UTC on 31 December 1979 is already 00:30 in 1980,
// so it is not clamped.
TEST_F(ZoneTest, PacksLocalTimeAndClampsToTheCoveredRange) {
  const FileStamp first{FDATE::Make(1980, 1, 1), FTIME::Make(0, 0, 0)};
  const FileStamp last{FDATE::Make(2107, 12, 31), FTIME::Make(23, 59, 58)};
  const StampCase cases[] = {
      {"first covered second", "UTC0", UtcTime(1980, 1, 1, 0, 0, 0), first},
      {"a second before 1980 clamps up", "UTC0", UtcTime(1979, 12, 31, 23, 59, 59), first},
      {"the epoch clamps up", "UTC0", 0, first},
      {"odd seconds are cut to even", "UTC0", UtcTime(2024, 2, 29, 13, 45, 31),
       {FDATE::Make(2024, 2, 29), FTIME::Make(13, 45, 30)}},
      {"last covered second", "UTC0", UtcTime(2107, 12, 31, 23, 59, 59), last},
      {"after 2107 clamps down", "UTC0", UtcTime(2108, 1, 1, 0, 0, 0), last},
      {"far future clamps down", "UTC0", UtcTime(3000, 6, 1, 12, 0, 0), last},
      {"local zone west of UTC", "EST5", UtcTime(1990, 6, 1, 5, 0, 0),
       {FDATE::Make(1990, 6, 1), FTIME::Make(0, 0, 0)}},
      {"local zone moves the date", "EST5", UtcTime(1990, 6, 1, 2, 0, 0),
       {FDATE::Make(1990, 5, 31), FTIME::Make(21, 0, 0)}},
      {"local time within 1980 though UTC is 1979", "CET-1", UtcTime(1979, 12, 31, 23, 30, 0),
       {FDATE::Make(1980, 1, 1), FTIME::Make(0, 30, 0)}},
  };
  for (const StampCase& c : cases) {
    UseZone(c.zone);
    const FileStamp got = FileStampFromTime(c.host);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << got.date.year() << "-" << got.date.month() << "-"
                               << got.date.day() << " " << got.time.hours() << ":" << got.time.minutes()
                               << ":" << got.time.twosecs() * 2;
    // With the largest possible nanosecond part, rounding to the nearest second would give a
    // different time.
    EXPECT_EQ(FileStampFromTimespec({c.host, 999'999'999}), c.expected) << c.name << " (fraction dropped)";
  }
}

TEST_F(ZoneTest, StampConvertsBackToTheSameLocalTime) {
  for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    UseZone(zone);
    // The samples use even seconds, since an odd one could not come back. Noon is chosen for the
    // first because midnight UTC would still be 1979 in the EST zone and would be clamped.
    for (std::time_t t : {UtcTime(1980, 1, 1, 12, 0, 0), UtcTime(1999, 7, 15, 8, 30, 42), UtcTime(2107, 6, 1, 0, 0, 0)}) {
      EXPECT_EQ(TimeFromFileStamp(FileStampFromTime(t)), t) << zone << " at " << t;
    }
  }
}

TEST_F(ZoneTest, CurrentDateAndTimeAreNow) {
  const std::time_t before = std::time(nullptr);
  const FileStamp stamp = CurrentFileStamp();
  const DateTime now = GetDateTime();
  // time() reads a coarse clock that may lag the precise one GetDateTime
  // reads by a tick, so the later bound comes from the precise clock.
  std::timespec precise{};
  clock_gettime(CLOCK_REALTIME, &precise);
  const std::time_t after = precise.tv_sec;

  // The bounds are packed as well: if both readings fell in second 31, the stamp would say 30 and
  // compare as earlier than the raw bound.
  EXPECT_GE(stamp, FileStampFromTime(before)) << "stamp";
  EXPECT_LE(stamp, FileStampFromTime(after)) << "stamp";

  std::tm tm{};
  tm.tm_year = now.year - 1900;
  tm.tm_mon = now.month - 1;
  tm.tm_mday = now.day;
  tm.tm_hour = now.hours;
  tm.tm_min = now.minutes;
  tm.tm_sec = now.seconds;
  const std::time_t fields = timegm(&tm);  // the zone is UTC
  EXPECT_GE(fields, before);
  EXPECT_LE(fields, after);
  EXPECT_LT(now.hundredths, 100);
  std::tm check{};
  gmtime_r(&fields, &check);
  // gmtime_r derives the weekday from the seconds count, which gives a check independent of the
  // field under test.
  EXPECT_EQ(now.weekday, check.tm_wday);
}

}  // namespace
}  // namespace vyx
