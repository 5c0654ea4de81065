// Line bookkeeping over a text held in memory. Lines end with a line feed
// (byte 10); the last line may end with the text itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/simd_level.h"

namespace vyx {

// Number of line feeds in text, counted with the vector instructions of
// `level` (tests choose each one).
uint64_t CountLineFeeds(std::string_view text, SimdLevel level = BestSimdLevel());

// The first line feed at or after start, or text.size() when there is none:
// the end of the line that holds start.
uint64_t NextLineEnd(std::string_view text, uint64_t start);

// Where a position stands among the lines of the text.
struct LinePlace {
  uint64_t line_number = 1;  // from 1; a line feed belongs to the line after it
  uint64_t line_start = 0;   // first byte of that line
  uint64_t line_end = 0;     // its line feed, or text.size() when none follows
};

// The line place of increasing positions, counting the line feeds only over
// the bytes between one position and the next.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The place of position (< text size). Positions must not decrease from
  // one call to the next.
  const LinePlace& At(uint64_t position);

 private:
  std::string_view text_;
  uint64_t counted_to_ = 0;  // line feeds before this position are counted
  bool end_known_ = false;
  LinePlace place_;
};

}  // namespace vyx
