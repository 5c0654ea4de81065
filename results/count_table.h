// The per-drive and per-directory count table of the text search
// (aulCounts): how often each of the five text strings was found, and in how
// many files, on each drive or in each directory of an environment path list.
//
// Rows 0-25 belong to the drives A: to Z:; rows 26-125 to the directories of
// an environment path search, handed out in the order in which the
// directories first produce a counted file. The table itself takes no lock:
// its users hold the search state's hCountSem.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyx {

inline constexpr std::size_t kCountedStrings = 5;
inline constexpr std::size_t kCountDriveRows = 26;
inline constexpr std::size_t kCountRows = 126;

struct CountRow {
  std::array<uint64_t, kCountedStrings> occurrences{};  // occurrences of strings 1-5
  std::array<uint64_t, kCountedStrings> files{};        // files in which strings 1-5 were found
  uint64_t file_count = 0;                              // files counted in this row
  std::string path;                                     // the directory of a path row; empty otherwise

  // Occurrences of the first `strings` strings added up (the row total).
  uint64_t Total(std::size_t strings) const;
};

class CountTable {
 public:
  std::array<CountRow, kCountRows> aulCounts;

  CountRow& Row(std::size_t index) { return aulCounts.at(index); }
  const CountRow& Row(std::size_t index) const { return aulCounts.at(index); }

  // The row of drive letter `letter` (either case), or none for a byte that
  // is no letter A-Z.
  static std::optional<std::size_t> DriveRow(char letter);

  // The path row holding `directory` among rows 26 .. next_free-1 (exact
  // comparison); when there is none, row next_free receives the directory
  // and next_free moves on. None when all path rows are taken.
  std::optional<std::size_t> PathRow(std::string_view directory, uint16_t& next_free);

  // Zeroes every counter of every row and empties the path texts.
  void Reset();

  // Empties the path texts of rows 26-125; the counters stay.
  void FreePathTexts();
};

}  // namespace vyx
