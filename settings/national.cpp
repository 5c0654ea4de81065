/*
 * Resolves the national settings and publishes them as one process-wide 64-bit word. Raw text
 * values from the host locale and the profile are parsed and merged by ResolveNationalSettings,
 * packed by Store and read back through National without a lock. The mutex guards the remembered
 * profile values and the loads; a reader takes it only while the word is still unset.
 */
#include "settings/national.h"

#include <atomic>
#include <charconv>
#include <mutex>

#include "settings/national_locale.h"

namespace vyx {
namespace {

constexpr uint16_t kDefaultDateFmt = 1;
constexpr char kDefaultDateSep = '.';
constexpr uint16_t kDefaultTimeFmt = 1;
constexpr char kDefaultTimeSep = ':';
constexpr char kDefaultThousandsSep = ',';

// The settings packed into one word so that readers on any thread get a
// whole set with a single atomic load. Bit 48 marks "loaded".
constexpr uint64_t kLoadedBit = uint64_t{1} << 48;

// Layout from the low bits: date order 0-15, date separator 16-23, time separator 24-31, clock
// 32-47, thousands separator 56-63. The casts to unsigned char keep a byte of 0x80 or more from
// spilling into its neighbours. With the defaults 1, '.', ':', 1 and ',' the word is
// 0x2C0100013A2E0001. Unpack must mirror any change made here.
uint64_t Pack(const NationalSettings& s) {
  return uint64_t{s.uGlobalDateFmt} | uint64_t{static_cast<unsigned char>(s.cGlobalDateSep)} << 16 |
         uint64_t{static_cast<unsigned char>(s.cGlobalTimeSep)} << 24 | uint64_t{s.uGlobalTimeFmt} << 32 |
         kLoadedBit | uint64_t{static_cast<unsigned char>(s.cGlobalThousandsSep)} << 56;
}

NationalSettings Unpack(uint64_t v) {
  NationalSettings s;
  s.uGlobalDateFmt = static_cast<uint16_t>(v & 0xFFFF);
  s.cGlobalDateSep = static_cast<char>((v >> 16) & 0xFF);
  s.cGlobalTimeSep = static_cast<char>((v >> 24) & 0xFF);
  s.uGlobalTimeFmt = static_cast<uint16_t>((v >> 32) & 0xFFFF);
  s.cGlobalThousandsSep = static_cast<char>((v >> 56) & 0xFF);
  return s;
}

// Zero has kLoadedBit clear, so it reads as not loaded; Store always sets the bit.
std::atomic<uint64_t> g_settings{0};

std::mutex g_profile_mutex;
NationalValues g_profile;  // the values of the last LoadNationalSettings

// An integer as the profile reader takes it: leading blanks skipped, an
// optional sign, at least one digit; what follows the digits is ignored.
std::optional<long> ParseInteger(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* p = text->data();
  const char* end = p + text->size();
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  // from_chars takes a minus but no plus, so the plus is stepped over here.
  if (p != end && *p == '+') ++p;
  long value = 0;
  auto [next, ec] = std::from_chars(p, end, value);
  if (ec != std::errc{} || next == p) return std::nullopt;
  return value;
}

std::optional<uint16_t> DateOrder(const std::optional<std::string>& text) {
  auto v = ParseInteger(text);
  if (!v || *v < 0 || *v > 2) return std::nullopt;
  return static_cast<uint16_t>(*v);
}

std::optional<uint16_t> TimeFormat(const std::optional<std::string>& text) {
  auto v = ParseInteger(text);
  if (!v) return std::nullopt;
  return static_cast<uint16_t>(*v == 0 ? 0 : 1);
}

bool IsAsciiLetterDigitOrBlank(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '\t';
}

// "sDate": its first byte, or "/" for a letter, digit, blank or no byte.
char DateSeparator(const std::string& text) {
  if (text.empty() || text[0] == '\0' || IsAsciiLetterDigitOrBlank(text[0])) return '/';
  return text[0];
}

std::optional<char> TimeSeparator(const std::optional<std::string>& text) {
  if (!text || text->empty() || (*text)[0] == '\0') return std::nullopt;
  return (*text)[0];
}

// "sThousand": its first byte when that is ASCII punctuation.
std::optional<char> ThousandsSeparator(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const char c = (*text)[0];
  // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
  // unsigned they fail the second.
  if (c <= ' ' || c >= 0x7F || IsAsciiLetterDigitOrBlank(c)) return std::nullopt;
  return c;
}

template <typename T>
T FirstOf(std::optional<T> a, std::optional<T> b, T fallback) {
  return a ? *a : b ? *b : fallback;
}

NationalSettings Store(const NationalSettings& s) {
  g_settings.store(Pack(s), std::memory_order_release);
  return s;
}

}  // namespace

NationalSettings ResolveNationalSettings(const NationalValues& locale, const NationalValues& profile) {
  NationalSettings s;
  s.uGlobalDateFmt = FirstOf(DateOrder(profile.iDate), DateOrder(locale.iDate), kDefaultDateFmt);
  // Presence alone decides here, unlike the other keys: an empty profile sDate gives '/' even when
  // the locale offers '.'.
  const std::optional<std::string>& date_sep = profile.sDate ? profile.sDate : locale.sDate;
  s.cGlobalDateSep = date_sep ? DateSeparator(*date_sep) : kDefaultDateSep;
  s.cGlobalTimeSep = FirstOf(TimeSeparator(profile.sTime), TimeSeparator(locale.sTime), kDefaultTimeSep);
  s.uGlobalTimeFmt = FirstOf(TimeFormat(profile.iTime), TimeFormat(locale.iTime), kDefaultTimeFmt);
  s.cGlobalThousandsSep =
      FirstOf(ThousandsSeparator(profile.sThousand), ThousandsSeparator(locale.sThousand), kDefaultThousandsSep);
  return s;
}

NationalSettings LoadNationalSettings(const NationalValues& profile) {
  // Held through Store, so that a reload running at the same time cannot put back settings made
  // from the older profile values.
  std::lock_guard lock(g_profile_mutex);
  g_profile = profile;
  return Store(ResolveNationalSettings(HostNationalValues(), g_profile));
}

NationalSettings ReloadNationalSettings() {
  std::lock_guard lock(g_profile_mutex);
  return Store(ResolveNationalSettings(HostNationalValues(), g_profile));
}

NationalSettings National() {
  uint64_t v = g_settings.load(std::memory_order_acquire);
  // Threads that arrive here together may each load, one after the other, and each stores a whole
  // set. This must not be reached with g_profile_mutex held, because ReloadNationalSettings locks
  // it.
  if (!(v & kLoadedBit)) return ReloadNationalSettings();
  return Unpack(v);
}

char GroupSeparator() { return National().cGlobalThousandsSep; }

}  // namespace vyx
