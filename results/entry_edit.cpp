/*
 * Reads and removes entries of the output list by the look of their lines alone, since the list
 * holds plain text. Code that walks from a line to its neighbours first asks whether the list is
 * reversed, because that decides which way the rest of the entry lies. RemoveResultEntry deletes
 * the file line and then passes its old index to the routine for that direction, which removes the
 * detail lines and moves the selection.
 */
#include "results/entry_edit.h"

#include <cctype>
#include <charconv>
#include <string>

#include "results/entry_formats.h"
#include "results/line_window.h"
#include "results/output_list.h"

namespace vyx {
namespace {

bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

bool IsDisplayLine(std::string_view line) {
  return StartsWith(line, kFoundPrefix) || StartsWith(line, kReplacedPrefix) ||
         StartsWith(line, kContextPrefix);
}

// An empty item or a file line: where one entry's lines end.
bool EndsEntry(const std::optional<std::string>& line) {
  return !line || line->empty() || IsFileLine(*line);
}

bool Reversed(const OutputList& output) { return output.iLBReverseState() == 1; }

// Called after the file line is gone, so index already names the item that moved up into its
// place; deleting at the same index again and again takes the detail lines one by one.
void RemoveNormal(OutputList& output, std::size_t index) {
  while (!EndsEntry(output.Line(index))) output.DeleteItem(index);
  if (index < output.ItemCount()) {
    output.Select(index);
    return;
  }
  // The entry was the last one: go up to the file line before it.
  for (std::size_t k = index; k-- > 0;) {
    if (IsFileLine(output.Line(k).value_or(""))) {
      output.Select(k);
      return;
    }
  }
  output.Select(std::nullopt);
}

void RemoveReversed(OutputList& output, std::size_t index) {
  const std::size_t header = output.iListBoxIndex();
  // The detail lines stand above the file line that was just deleted.
  std::size_t k = index;
  // With the header at 3, another file line at 4, details at 5 and 6 and the deleted file line at
  // 7, this deletes 6, then 5, and leaves k at 5, so item 4 is selected.
  while (k > header && !EndsEntry(output.Line(k - 1))) {
    output.DeleteItem(k - 1);
    --k;
  }
  if (k > header) {
    output.Select(k - 1);
    return;
  }
  // The entry was the first one below the header.
  for (std::size_t j = header; j < output.ItemCount(); ++j) {
    const std::optional<std::string> line = output.Line(j);
    if (line && (line->empty() || IsFileLine(*line))) {
      output.Select(j);
      return;
    }
  }
  output.Select(0);
}

}  // namespace

bool IsFileLine(std::string_view line) { return line.size() >= 2 && line[1] == ':'; }

std::optional<uint64_t> LineNumberOf(const OutputList& output, std::size_t index) {
  const std::optional<std::string> line = output.Line(index);
  if (!line || !StartsWith(*line, kOccurrenceLead)) return std::nullopt;
  const char* p = line->data() + kOccurrenceLead.size();
  const char* end = line->data() + line->size();
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  uint64_t number = 0;
  const auto [rest, error] = std::from_chars(p, end, number);
  // A number too large for 64 bits gives none, and so does a line number of 0, which was written
  // as blanks.
  if (error != std::errc() || rest == p) return std::nullopt;
  return number;
}

std::string_view FoundLinePrefixFor(const OutputList& output, std::size_t index,
                                    bool replacement_mode) {
  if (!replacement_mode) return kFoundPrefix;
  // The occurrence's display lines follow it in written order.
  const bool reversed = Reversed(output);
  const std::size_t header = output.iListBoxIndex();
  std::size_t k = index;
  while (true) {
    if (reversed) {
      if (k <= header) break;
      --k;
    } else {
      ++k;
    }
    // Context lines are passed over, but the first item that is no display line ends the walk, so
    // a replaced line of the neighbouring occurrence is not taken for this one's.
    const std::optional<std::string> line = output.Line(k);
    if (!line || !IsDisplayLine(*line)) break;
    if (StartsWith(*line, kReplacedPrefix)) return kReplacedPrefix;
  }
  return kFoundPrefix;
}

bool RemoveResultEntry(OutputList& output, std::size_t index) {
  if (!output.DeleteItem(index)) return false;
  if (Reversed(output)) {
    RemoveReversed(output, index);
  } else {
    RemoveNormal(output, index);
  }
  return true;
}

}  // namespace vyx
