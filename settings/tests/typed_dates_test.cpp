// The shape of typed dates: the blank mask, the digit and separator places,
// the format hint and which texts are complete, real dates.
#include <gtest/gtest.h>

#include <optional>

#include "settings/typed_dates.h"

namespace vyx {
namespace {

// One setting for each order, each with its own date separator, so a result built with the wrong
// separator or order can't match by chance.
const NationalSettings kMdy{0, '/', ':', 1};
const NationalSettings kDmy{1, '.', ':', 1};
const NationalSettings kYmd{2, '-', ':', 1};

TEST(TypedDates, MaskPlacesAndHintFollowTheOrder) {
  struct Case {
    const char* name;
    NationalSettings s;
    const char* mask;
    const char* hint;
    TypedDateLayout layout;
  };
  // The layout is given as day, month, year whatever the order on screen: {8, 5, 0} is a day at 8,
  // a month at 5 and a year at 0, as in 2024-03-07.
  const Case cases[] = {
      {"month first", kMdy, "  /  /    ", "MM/DD/YYYY", {3, 0, 6}},
      {"day first", kDmy, "  .  .    ", "DD.MM.YYYY", {0, 3, 6}},
      {"year first", kYmd, "    -  -  ", "YYYY-MM-DD", {8, 5, 0}},
  };
  for (const Case& c : cases) {
    const std::string mask = BlankDateMask(c.s);
    EXPECT_EQ(mask, c.mask) << c.name;
    EXPECT_EQ(DateFormatHint(c.s), c.hint) << c.name;
    const TypedDateLayout at = TypedDateLayoutFor(c.s.uGlobalDateFmt);
    EXPECT_EQ(at.day, c.layout.day) << c.name;
    EXPECT_EQ(at.month, c.layout.month) << c.name;
    EXPECT_EQ(at.year, c.layout.year) << c.name;
    ASSERT_EQ(mask.size(), kTypedDateLength) << c.name;
    // The mask serves as the expected answer: a place holding anything but a blank must be a
    // separator place, which for year first means 4 and 7 and otherwise 2 and 5.
    for (std::size_t pos = 0; pos < mask.size(); ++pos) {
      EXPECT_EQ(IsDateSeparatorPlace(c.s, pos), mask[pos] != ' ') << c.name << " place " << pos;
    }
  }
}

TEST(TypedDates, OnlyCompleteRealDatesAreDates) {
  struct Case {
    const char* name;
    NationalSettings s;
    const char* text;
    std::optional<FDATE> want;
  };
  // The refused texts stop at different checks. "07.03.96" has 8 characters and "07.03.19960" has
  // 11, so both fail on length; " 7.03.1996" has the right length but a blank on a digit place;
  // 29.02.1900 is all digits but 1900 divides by 100 and not by 400, so February ends at 28.
  const Case cases[] = {
      {"month first", kMdy, "03/07/1996", FDATE::Make(1996, 3, 7)},
      {"day first", kDmy, "07.03.1996", FDATE::Make(1996, 3, 7)},
      {"year first", kYmd, "1996-03-07", FDATE::Make(1996, 3, 7)},
      {"leap day", kDmy, "29.02.2000", FDATE::Make(2000, 2, 29)},
      {"first and last packed year", kYmd, "2107-12-31", FDATE::Make(2107, 12, 31)},
      {"earliest", kMdy, "01/01/1980", FDATE::Make(1980, 1, 1)},
      {"blank mask", kDmy, "  .  .    ", std::nullopt},
      {"year first with blank month and day", kYmd, "2024-  -  ", std::nullopt},
      {"day and month blank, year typed", kDmy, "  .  .2024", std::nullopt},
      {"one day digit blank", kDmy, " 7.03.1996", std::nullopt},
      {"no leap day", kDmy, "29.02.1900", std::nullopt},
      {"31 February", kMdy, "02/31/2024", std::nullopt},
      {"day 0", kDmy, "00.03.2024", std::nullopt},
      {"month 13", kDmy, "01.13.2024", std::nullopt},
      {"before 1980", kDmy, "31.12.1979", std::nullopt},
      {"after 2107", kYmd, "2108-01-01", std::nullopt},
      {"too short", kDmy, "07.03.96", std::nullopt},
      {"too long", kDmy, "07.03.19960", std::nullopt},
  };
  for (const Case& c : cases) {
    // Comparing optionals checks both things at once: whether there is a date, and which one.
    EXPECT_EQ(CompleteTypedDate(c.s, c.text), c.want) << c.name;
  }
}

}  // namespace
}  // namespace vyx
