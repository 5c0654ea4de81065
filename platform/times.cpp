/*
 * Converts host times to packed local stamps and back, and reads the current time. The packing
 * functions meet in FileStampFromTime, which breaks the time down in the local zone and leaves
 * clamping and packing to FromBrokenDown. GetDateTime goes its own way and returns unclamped
 * fields.
 */
#include "platform/times.h"

namespace vyx {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107;

FileStamp FromBrokenDown(const std::tm& tm) {
  const int year = tm.tm_year + 1900;
  // The local year decides, not the UTC one, so a time may be in range in one zone and clamped in
  // another.
  if (year < kFirstYear) return {FDATE::Make(kFirstYear, 1, 1), FTIME::Make(0, 0, 0)};
  if (year > kLastYear) return {FDATE::Make(kLastYear, 12, 31), FTIME::Make(23, 59, 58)};
  const unsigned seconds = tm.tm_sec > 59 ? 59 : static_cast<unsigned>(tm.tm_sec);  // leap second
  return {FDATE::Make(static_cast<unsigned>(year), static_cast<unsigned>(tm.tm_mon + 1),
                      static_cast<unsigned>(tm.tm_mday)),
          FTIME::Make(static_cast<unsigned>(tm.tm_hour), static_cast<unsigned>(tm.tm_min), seconds)};
}

}  // namespace

FileStamp FileStampFromTime(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) {
    // Only a time far outside the calendar fails here: clamp by its sign.
    tm = std::tm{};
    // Years 1979 and 2108 lie just outside the range, so FromBrokenDown clamps them and ignores
    // the other fields.
    tm.tm_year = t < 0 ? kFirstYear - 1 - 1900 : kLastYear + 1 - 1900;
  }
  return FromBrokenDown(tm);
}

FileStamp FileStampFromTimespec(const std::timespec& t) { return FileStampFromTime(t.tv_sec); }

std::time_t TimeFromFileStamp(FileStamp stamp) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(stamp.date.year()) - 1900;
  tm.tm_mon = static_cast<int>(stamp.date.month()) - 1;
  tm.tm_mday = static_cast<int>(stamp.date.day());
  tm.tm_hour = static_cast<int>(stamp.time.hours());
  tm.tm_min = static_cast<int>(stamp.time.minutes());
  tm.tm_sec = static_cast<int>(stamp.time.twosecs() * 2);
  tm.tm_isdst = -1;  // let the zone rules decide
  return std::mktime(&tm);
}

FileStamp CurrentFileStamp() { return FileStampFromTime(std::time(nullptr)); }

DateTime GetDateTime() {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  DateTime dt;
  dt.year = static_cast<uint16_t>(tm.tm_year + 1900);
  dt.month = static_cast<uint8_t>(tm.tm_mon + 1);
  dt.day = static_cast<uint8_t>(tm.tm_mday);
  dt.hours = static_cast<uint8_t>(tm.tm_hour);
  dt.minutes = static_cast<uint8_t>(tm.tm_min);
  dt.seconds = static_cast<uint8_t>(tm.tm_sec);
  // Ten million nanoseconds make a hundredth, so 999,999,999 gives 99.
  dt.hundredths = static_cast<uint8_t>(now.tv_nsec / 10'000'000);
  dt.weekday = static_cast<uint8_t>(tm.tm_wday);
  return dt;
}

}  // namespace vyx
