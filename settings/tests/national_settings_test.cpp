/*
 * Checks how the date, time and thousands settings come about. Format strings of a locale are
 * turned into raw values, raw values of locale and profile are merged over defaults, and the
 * merged set is stored for the whole process to read. The two table tests call the merge and the
 * derivation as plain functions, and the locale tests feed them real locale handles. The
 * NationalGlobal tests change the stored set, so what National() gives at the start of one depends
 * on what ran before it in the same process.
 */
#include <locale.h>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/national.h"
#include "settings/national_locale.h"

namespace vyx {

// Readable failure messages for the settings and the raw values.
void PrintTo(const NationalSettings& s, std::ostream* os) {
  *os << "{order " << s.uGlobalDateFmt << ", date sep '" << s.cGlobalDateSep << "' (" << int(s.cGlobalDateSep)
      << "), time sep '" << s.cGlobalTimeSep << "', clock " << s.uGlobalTimeFmt << ", thousands '"
      << s.cGlobalThousandsSep << "'}";
}

// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads have to
// stay in vyx itself. Inside the unnamed namespace below they would not be found and failures
// would print raw bytes.
void PrintTo(const NationalValues& v, std::ostream* os) {
  // An absent value prints without quotes and an empty one as "". The difference matters in the
  // merge: with no locale, an empty sDate gives '/', while an absent one leaves the default '.'.
  auto show = [os](const char* key, const std::optional<std::string>& value) {
    *os << key << "=" << (value ? "\"" + *value + "\"" : std::string("absent")) << " ";
  };
  show("iDate", v.iDate);
  show("sDate", v.sDate);
  show("iTime", v.iTime);
  show("sTime", v.sTime);
  show("sThousand", v.sThousand);
}

namespace {

using Opt = std::optional<std::string>;
const Opt kAbsent;

// The default ',' is what the merge gives when neither side has a usable thousands separator, so
// rows about other keys can leave it out.
NationalSettings Settings(uint16_t order, char date_sep, char time_sep, uint16_t clock, char thousands = ',') {
  return NationalSettings{order, date_sep, time_sep, clock, thousands};
}

// Only a thousands separator given.
NationalValues Thousands(const char* separator) { return {kAbsent, kAbsent, kAbsent, kAbsent, separator}; }

// The C locale's formats ("%m/%d/%y", "%H:%M:%S") as derived values.
const NationalValues kCLocale{"0", "/", "1", ":"};

// Each row merges one locale set with one profile set. Many rows about a single key give just that
// key in the profile and use kCLocale below it, so a refused value shows up as the locale's: "3"
// for iDate gives order 0 from kCLocale, not the default order 1.
TEST(NationalSettings, ProfileOverLocaleOverDefaultsWithTheKeyRules) {
  struct Case {
    const char* name;
    NationalValues locale;
    NationalValues profile;
    NationalSettings want;
  };
  // The locale's '/' equals the substitute for an odd sDate, so the row with an empty sDate and no
  // locale is the one that tells the two apart: it expects '/', where falling back would give '.'.
  // The iDate row with 65536 is similar: cut to 16 bits it would be 0, a valid order, so the
  // expected 1 shows that the range is tested before the number is narrowed.
  const Case cases[] = {
      {"nothing given: defaults", {}, {}, Settings(1, '.', ':', 1)},
      {"locale alone", kCLocale, {}, Settings(0, '/', ':', 1)},
      {"profile over locale", kCLocale, {"2", "-", "0", "."}, Settings(2, '-', '.', 0)},
      {"profile over defaults", {}, {"0", "/", "0", ":"}, Settings(0, '/', ':', 0)},
      // "sDate": first byte; a letter, digit, blank or nothing gives "/".
      {"sDate dash", kCLocale, {kAbsent, "-", kAbsent, kAbsent}, Settings(0, '-', ':', 1)},
      {"sDate only first byte", kCLocale, {kAbsent, ".-", kAbsent, kAbsent}, Settings(0, '.', ':', 1)},
      {"sDate small letter", kCLocale, {kAbsent, "a", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate capital letter", kCLocale, {kAbsent, "Z.", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate digit", kCLocale, {kAbsent, "5", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate blank", kCLocale, {kAbsent, " .", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate tab", kCLocale, {kAbsent, "\t", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate empty", kCLocale, {kAbsent, "", kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"sDate empty without locale", {}, {kAbsent, "", kAbsent, kAbsent}, Settings(1, '/', ':', 1)},
      {"sDate byte above 127 is no letter", {}, {kAbsent, "\xE4", kAbsent, kAbsent}, Settings(1, '\xE4', ':', 1)},
      {"locale sDate odd too", {"1", "x", "1", ":"}, {}, Settings(1, '/', ':', 1)},
      // "sTime": first byte without a check, but never no byte at all.
      {"sTime letter kept", kCLocale, {kAbsent, kAbsent, kAbsent, "h"}, Settings(0, '/', 'h', 1)},
      {"sTime empty falls back to locale", {"1", ".", "1", "."}, {kAbsent, kAbsent, kAbsent, ""},
       Settings(1, '.', '.', 1)},
      {"sTime empty falls back to default", {}, {kAbsent, kAbsent, kAbsent, ""}, Settings(1, '.', ':', 1)},
      // "iDate": 0-2 as given; anything else counts as not given.
      {"iDate 2", kCLocale, {"2", kAbsent, kAbsent, kAbsent}, Settings(2, '/', ':', 1)},
      {"iDate leading blank", kCLocale, {" 1", kAbsent, kAbsent, kAbsent}, Settings(1, '/', ':', 1)},
      {"iDate trailing text", kCLocale, {"2x", kAbsent, kAbsent, kAbsent}, Settings(2, '/', ':', 1)},
      {"iDate 3 out of range", kCLocale, {"3", kAbsent, kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"iDate negative", kCLocale, {"-1", kAbsent, kAbsent, kAbsent}, Settings(0, '/', ':', 1)},
      {"iDate not a number", {}, {"abc", kAbsent, kAbsent, kAbsent}, Settings(1, '.', ':', 1)},
      {"iDate 65536 does not wrap to 0", {}, {"65536", kAbsent, kAbsent, kAbsent}, Settings(1, '.', ':', 1)},
      // "iTime": 0 is the 12-hour clock, any other number the 24-hour clock.
      {"iTime 0", kCLocale, {kAbsent, kAbsent, "0", kAbsent}, Settings(0, '/', ':', 0)},
      {"iTime 7", {"1", ".", "0", ":"}, {kAbsent, kAbsent, "7", kAbsent}, Settings(1, '.', ':', 1)},
      {"iTime not a number", {"1", ".", "0", ":"}, {kAbsent, kAbsent, "x", kAbsent}, Settings(1, '.', ':', 0)},
      {"iTime empty", {}, {kAbsent, kAbsent, "", kAbsent}, Settings(1, '.', ':', 1)},
      // "sThousand": the first byte when it is ASCII punctuation, else ",";
      // one separator for every number, whatever the date separator is.
      {"sThousand from the profile", kCLocale, Thousands("."), Settings(0, '/', ':', 1, '.')},
      {"sThousand of the locale", Thousands("'"), {}, Settings(1, '.', ':', 1, '\'')},
      {"sThousand of the profile over the locale's", Thousands("'"), Thousands("."), Settings(1, '.', ':', 1, '.')},
      {"sThousand a blank: the locale's", Thousands("'"), Thousands(" "), Settings(1, '.', ':', 1, '\'')},
      {"sThousand a letter or digit: the default", {}, Thousands("x"), Settings(1, '.', ':', 1, ',')},
      {"sThousand a narrow no-break space (UTF-8): the default", Thousands("\xE2\x80\xAF"), {},
       Settings(1, '.', ':', 1, ',')},
      {"sThousand empty in the C locale: the default", {"0", "/", "1", ":", ""}, {}, Settings(0, '/', ':', 1, ',')},
  };
  for (const Case& c : cases) {
    // Both parameters have the same type, so swapped arguments would still compile. The row
    // "profile over locale" guards the order: swapped, it would give date order 0 instead of 2.
    EXPECT_EQ(ResolveNationalSettings(c.locale, c.profile), c.want) << c.name;
  }
}

// The expected order is "0" for month first, "1" for day first and "2" for year first, and the
// separator is the text between the first two fields. A 12-hour sign such as %p, %l or %r makes
// the clock "0", even where %H stands beside it.
TEST(NationalLocale, FormatsImplyOrderSeparatorsAndClock) {
  struct Case {
    const char* name;
    const char* date_format;
    const char* time_format;
    NationalValues want;
  };
  // The separator is kept whole here: "%Y. %m. %d." gives ". ", and picking the first byte is left
  // to the merge. Where no usable text stands between the fields, the date separator is expected
  // empty but the time separator absent, and these two do not compare equal. A date format without
  // a month gives neither order nor separator, while one without a year, "%d.%m.%", still gives
  // both.
  const Case cases[] = {
      {"C", "%m/%d/%y", "%H:%M:%S", {"0", "/", "1", ":"}},
      {"day first, composite time", "%d.%m.%Y", "%T", {"1", ".", "1", ":"}},
      {"12-hour composite", "%m/%d/%Y", "%r", {"0", "/", "0", ":"}},
      {"year first", "%Y-%m-%d", "%H.%M.%S", {"2", "-", "1", "."}},
      {"composite %D", "%D", "%R", {"0", "/", "1", ":"}},
      {"composite %F", "%F", "%k:%M", {"2", "-", "1", ":"}},
      {"flags and space-padded day", "%-d.%-m.%Y", "%_H:%M", {"1", ".", "1", ":"}},
      {"%e day, %b month", "%e %b %Y", "%H:%M", {"1", " ", "1", ":"}},
      {"E/O modifiers", "%Od/%Om/%EY", "%OH:%OM", {"1", "/", "1", ":"}},
      {"two-byte separator", "%Y. %m. %d.", "%H:%M:%S", {"2", ". ", "1", ":"}},
      {"%p alone makes 12-hour", "%d/%m/%Y", "%H:%M %p", {"1", "/", "0", ":"}},
      {"%l and %P", "%m-%d-%Y", "%l.%M %P", {"0", "-", "0", "."}},
      {"no separator", "%d%m%Y", "%H%M%S", {"1", "", "1", kAbsent}},
      {"non-ASCII separators", "%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", "%H\xE6\x99\x82%M",
       {"2", "", "1", kAbsent}},
      {"%% is a literal", "%d%%%m%%%Y", "%H:%M", {"1", "%", "1", ":"}},
      {"no month: no order", "%d.%Y", "", {kAbsent, kAbsent, kAbsent, kAbsent}},
      {"empty formats", "", "", {}},
      {"dangling percent", "%d.%m.%", "%", {"1", ".", kAbsent, kAbsent}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NationalValuesFromFormats(c.date_format, c.time_format), c.want) << c.name;
  }
}

TEST(NationalLocale, CLocaleGivesMonthFirstSlashAnd24Hours) {
  locale_t c_locale = newlocale(LC_TIME_MASK, "C", locale_t{});
  // The C locale exists on every system, so a null handle is an error here and no reason to skip.
  // The test has to stop at this point, because the calls below need a valid handle.
  ASSERT_NE(c_locale, locale_t{});
  EXPECT_EQ(NationalValuesFromLocale(c_locale), kCLocale);
  EXPECT_EQ(ResolveNationalSettings(NationalValuesFromLocale(c_locale), {}), Settings(0, '/', ':', 1));
  // The handle may be freed only after the last call that reads from it.
  freelocale(c_locale);
}

TEST(NationalLocale, InstalledLocalesWhereAvailable) {
  struct Case {
    const char* locale;
    NationalSettings want;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", Settings(1, '.', ':', 1)},
      {"en_US.UTF-8", Settings(0, '/', ':', 0)},
  };
  // Counts the locales that could be opened, so that a run which compared nothing is reported as
  // skipped and not as passed.
  int tested = 0;
  for (const Case& c : cases) {
    locale_t loc = newlocale(LC_TIME_MASK, c.locale, locale_t{});
    // newlocale gives a null handle for a locale that is not installed. That row is left out, and
    // the other one can still be checked.
    if (!loc) continue;
    ++tested;
    EXPECT_EQ(ResolveNationalSettings(NationalValuesFromLocale(loc), {}), c.want) << c.locale;
    freelocale(loc);
  }
  if (tested == 0) GTEST_SKIP() << "none of de_DE.UTF-8, en_US.UTF-8 is installed";
}

// Tells a filled set from one that is all zeros: the '\0' separators give the latter away. The
// clock is not tested, because 0 is a valid value there, the 12-hour clock, and the date order is
// tested just for its upper limit for the same reason.
bool IsUsable(const NationalSettings& s) {
  return s.uGlobalDateFmt <= 2 && s.cGlobalDateSep != '\0' && s.cGlobalTimeSep != '\0' && s.cGlobalThousandsSep != '\0';
}

// Run alone (as ctest does) this reads before anything was loaded.
TEST(NationalGlobal, NeverReadsUnsetZeros) {
  // The stored set must hold usable values from the start, since callers may ask for it before any
  // load.
  EXPECT_TRUE(IsUsable(National())) << ::testing::PrintToString(National());
}

// Follows the stored set through load, reload and a second load. After each load the returned set
// and the one National() gives are compared separately, because returning the right set does not
// prove that it was stored.
TEST(NationalGlobal, LoadStoresProfileValuesAndReloadKeepsThem) {
  const NationalValues full{"2", "-", "0", ".", "'"};
  EXPECT_EQ(LoadNationalSettings(full), Settings(2, '-', '.', 0, '\''));
  EXPECT_EQ(National(), Settings(2, '-', '.', 0, '\''));
  EXPECT_EQ(GroupSeparator(), '\'');
  // The reload takes no arguments, so the profile values of the last load must have been
  // remembered. If they were dropped, the locale or the defaults would show through here.
  EXPECT_EQ(ReloadNationalSettings(), Settings(2, '-', '.', 0, '\''));
  EXPECT_EQ(National(), Settings(2, '-', '.', 0, '\''));

  // Gives no thousands separator, and its "x" is no valid date separator. The apostrophe and the
  // dash of the load before must not linger: each load starts afresh from its own arguments.
  const NationalValues other{"1", "x", "1", ":"};
  EXPECT_EQ(LoadNationalSettings(other), Settings(1, '/', ':', 1));
  EXPECT_EQ(National(), Settings(1, '/', ':', 1));

  // Without profile values the host locale decides, and what it gives is usable.
  EXPECT_TRUE(IsUsable(LoadNationalSettings({})));
  // The expected set is worked out from the same host values, because the locale differs from
  // machine to machine.
  EXPECT_EQ(National(), ResolveNationalSettings(HostNationalValues(), {}));
}

// Two threads read while the main thread swaps between two sets. A and b differ in all four values
// they give, so a set put together from halves of both equals neither and is counted.
TEST(NationalGlobal, ReadersSeeWholeSetsWhileReloading) {
  const NationalValues a{"0", "/", "0", ":"};
  const NationalValues b{"2", "-", "1", "."};
  const NationalSettings want_a = ResolveNationalSettings({}, a);
  const NationalSettings want_b = ResolveNationalSettings({}, b);
  // Has to come before the readers start. Otherwise they could still see the set an earlier test
  // stored and count it as mixed.
  LoadNationalSettings(a);

  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};
  // Declared after the two atomics, so the threads are joined before the atomics they refer to are
  // destroyed.
  std::vector<std::jthread> readers;
  for (int i = 0; i < 2; ++i) {
    readers.emplace_back([&] {
      while (!done.load()) {
        // One call takes one copy, and both comparisons use it. Calling National() again for the
        // second comparison could see a newer set and give a false count.
        NationalSettings s = National();
        if (!(s == want_a) && !(s == want_b)) ++mixed;
      }
    });
  }
  // Even rounds load b and odd rounds a, so the very first round already changes the stored set.
  for (int i = 0; i < 2000; ++i) LoadNationalSettings(i % 2 ? a : b);
  done = true;
  // Destroying a jthread joins it. The readers watch done and not the stop token, so done must be
  // set first or this line would wait forever. The count is final only after it.
  readers.clear();
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
}  // namespace vyx
