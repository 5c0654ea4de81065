/*
 * Formats the count table as text lines and returns them without touching the output list.
 * RowsToShow picks the row indexes and their labels, SummaryTableLines totals each row and decides
 * whether it is shown, and RowLine lays it out under the titles. The sum over all the picked rows
 * decides at the end whether the table or the nothing-found box is returned. No lock is taken
 * here, so the caller must keep the counts steady.
 */
#include "results/report_summary.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "results/search_run.h"

namespace vyx {
namespace {

constexpr std::string_view kNothingFoundBox[] = {
    "       *******************************************",
    "       ***                                     ***",
    "       **                                       **",
    "       *   Nothing has been found matching your  *",
    "       *   search specifications.                *",
    "       **                                       **",
    "       ***                                     ***",
    "       *******************************************",
};

// value in decimal, right-aligned in at least four places, and a blank.
void AppendColumn(std::string& line, uint64_t value) {
  // 7 becomes "   7 " and fills five places; 12345 is not cut but pushes the rest of its line one
  // place to the right.
  const std::string digits = std::to_string(value);
  if (digits.size() < 4) line.append(4 - digits.size(), ' ');
  line += digits;
  line += ' ';
}

// The order must match the second title line: files, total, then occurrences and files for each
// string. All kCountedStrings slots are printed even when fewer strings were searched, because
// twelve columns of five places put the label under "Path" or "Drive" at offset 60.
std::string RowLine(const CountRow& row, uint64_t total, std::string_view label) {
  std::string line;
  AppendColumn(line, row.file_count);
  AppendColumn(line, total);
  for (std::size_t slot = 0; slot < kCountedStrings; ++slot) {
    AppendColumn(line, row.occurrences[slot]);
    AppendColumn(line, row.files[slot]);
  }
  line += label;
  return line;
}

struct LabelledRow {
  std::size_t index;
  std::string label;
};

std::vector<LabelledRow> RowsToShow(const SearchRun& session) {
  std::vector<LabelledRow> rows;
  if (session.state.iEnv == 1) {
    // usCountIndex is the end of the path rows, not the last one: kCountDriveRows + 2 lists two
    // rows. The clamp yields no rows for a smaller value and keeps a larger one inside the table.
    const std::size_t end = std::clamp<std::size_t>(session.state.usCountIndex, kCountDriveRows, kCountRows);
    for (std::size_t index = kCountDriveRows; index < end; ++index) {
      rows.push_back({index, session.counts.Row(index).path});
    }
    return rows;
  }
  for (const char letter : session.selection.drives) {
    if (const std::optional<std::size_t> index = CountTable::DriveRow(letter)) {
      // The label is built from the row index, so row 2 reads "C:" whatever the case of the
      // selected letter.
      rows.push_back({*index, std::string{static_cast<char>('A' + *index), ':'}});
    }
  }
  return rows;
}

}  // namespace

std::vector<std::string> SummaryTableLines(const SearchRun& session) {
  const std::size_t strings =
      static_cast<std::size_t>(std::clamp<int32_t>(session.state.iTxtSrchUpBound, 0, kCountedStrings));
  const bool verbose = session.state.options.verbose_search_results == 1;

  std::vector<std::string> lines;
  lines.push_back(std::string("Summary   String1   String2   String3   String4   String5   ") +
                  (session.state.iEnv == 1 ? "Path" : "Drive"));
  lines.push_back("File Tot  Tot  File Tot  File Tot  File Tot  File Tot  File");

  uint64_t grand_total = 0;
  for (const LabelledRow& shown : RowsToShow(session)) {
    const CountRow& row = session.counts.Row(shown.index);
    const uint64_t total = row.Total(strings);
    grand_total += total;
    if (total != 0 || verbose) lines.push_back(RowLine(row, total, shown.label));
  }
  if (grand_total != 0) return lines;

  // Throws away the titles and any zero rows the verbose option let in, leaving just two empty
  // lines above the box.
  lines.assign(2, std::string());
  lines.insert(lines.end(), std::begin(kNothingFoundBox), std::end(kNothingFoundBox));
  return lines;
}

}  // namespace vyx
