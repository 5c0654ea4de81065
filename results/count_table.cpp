/*
 * Finds the row of the count table for a drive or a directory, adds up a row and empties the
 * table. The fill level of the path rows is the caller's next_free; Reset and FreePathTexts leave
 * it alone, so emptied rows below it are still searched until the caller sets it back.
 */
#include "results/count_table.h"

#include <algorithm>
#include <numeric>

namespace vyx {

uint64_t CountRow::Total(std::size_t strings) const {
  const std::size_t n = std::min(strings, occurrences.size());
  return std::accumulate(occurrences.begin(), occurrences.begin() + static_cast<std::ptrdiff_t>(n), uint64_t{0});
}

std::optional<std::size_t> CountTable::DriveRow(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return static_cast<std::size_t>(letter - 'A');
}

std::optional<std::size_t> CountTable::PathRow(std::string_view directory, uint16_t& next_free) {
  // A next_free of 0 counts as 26, so a directory cannot land in a drive row: the first one takes
  // row 26 and next_free becomes 27.
  const std::size_t used_end = std::clamp<std::size_t>(next_free, kCountDriveRows, kCountRows);
  for (std::size_t row = kCountDriveRows; row < used_end; ++row) {
    if (aulCounts[row].path == directory) return row;
  }
  if (used_end >= kCountRows) return std::nullopt;
  aulCounts[used_end].path.assign(directory);
  next_free = static_cast<uint16_t>(used_end + 1);
  return used_end;
}

void CountTable::Reset() {
  for (CountRow& row : aulCounts) row = CountRow{};
}

void CountTable::FreePathTexts() {
  for (std::size_t row = kCountDriveRows; row < kCountRows; ++row) {
    std::string().swap(aulCounts[row].path);
  }
}

}  // namespace vyx
