/*
 * Checks the text UtMakeNumber makes of integers of several widths and signs. Each table row holds
 * a finished result beside the text expected, and one loop compares them, so the conversions run
 * before the first comparison. The rows sit where grouping can slip: 999 against 1000, a minus
 * sign before a full group of three, and the limits of the 32-bit and 64-bit types.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "settings/national_number.h"

namespace vyx {
namespace {

TEST(UtMakeNumber, GroupsOfThreeWithTheCallersSeparator) {
  struct Case {
    const char* name;
    // Holds the result, not the argument, because no standard integer type can hold both the
    // smallest int64_t and the largest uint64_t, which are both in the table.
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"zero", UtMakeNumber(0, '.'), "0"},
      {"three digits", UtMakeNumber(999, '.'), "999"},
      {"four digits", UtMakeNumber(1000, '.'), "1.000"},
      {"seven digits, count", UtMakeNumber(1234567, '.'), "1.234.567"},
      {"seven digits, size", UtMakeNumber(1234567, ','), "1,234,567"},
      {"six digits", UtMakeNumber(999999, '.'), "999.999"},
      {"no separator after the sign", UtMakeNumber(-100, '.'), "-100"},
      {"no separator after the sign, six digits", UtMakeNumber(-999999, '.'), "-999.999"},
      {"negative four digits", UtMakeNumber(-1000, '.'), "-1.000"},
      {"negative seven digits", UtMakeNumber(-1234567, '.'), "-1.234.567"},
      {"largest 32-bit signed", UtMakeNumber(std::numeric_limits<int32_t>::max(), '.'), "2.147.483.647"},
      {"largest 32-bit unsigned", UtMakeNumber(std::numeric_limits<uint32_t>::max(), '.'), "4.294.967.295"},
      {"4 GiB", UtMakeNumber(uint64_t{1} << 32, ','), "4,294,967,296"},
      {"5 GB signed", UtMakeNumber(int64_t{5'000'000'000}, '.'), "5.000.000.000"},
      {"largest 64-bit unsigned", UtMakeNumber(std::numeric_limits<uint64_t>::max(), '.'),
       "18.446.744.073.709.551.615"},
      {"smallest 64-bit signed", UtMakeNumber(std::numeric_limits<int64_t>::min(), '.'),
       "-9.223.372.036.854.775.808"},
      {"small unsigned type", UtMakeNumber(uint16_t{65535}, '\''), "65'535"},
      {"any separator byte", UtMakeNumber(1000000, ' '), "1 000 000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.name;
  }
}

}  // namespace
}  // namespace vyx
