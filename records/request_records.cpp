/*
 * Stores further patterns by number: 2 goes to slot 0, 5 to slot 3.
 */
#include "records/request_records.h"

#include "platform/ascii_upper.h"

namespace vyx {

void PatternSet::SetPattern(int n, std::string_view text) {
  patterns_.at(static_cast<std::size_t>(n - kFirst)) = UpperAscii(text.substr(0, kFurtherPatternMax));
}

}  // namespace vyx
