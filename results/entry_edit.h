// Reading and removing result entries in the output list after a search.
// An entry is a file line (an item whose second character is ":") with its
// detail lines: the items written after it up to the next file line or an
// empty item. In a reversed list (iLBReverseState 1) the items below the
// report header (iListBoxIndex) stand in the opposite order, so an entry's
// detail lines stand above its file line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vyx {

class OutputList;

// True for a file line: its second character is ":".
bool IsFileLine(std::string_view line);

// The line number of the occurrence line at index ("Line:" followed by
// blanks and decimal digits). None past the end of the list or when the
// item is no occurrence line.
std::optional<uint64_t> LineNumberOf(const OutputList& output, std::size_t index);

// Which found-line display of the occurrence at index shows the line as the
// file now holds it: "<=" in a replacement run when the occurrence carries
// a replaced line ("<="), which only a written file keeps; else "=>".
std::string_view FoundLinePrefixFor(const OutputList& output, std::size_t index,
                                    bool replacement_mode);

// Removes the file line at index together with its detail lines and selects
// the file line that now follows in display order. In a normal list, when
// the entry was the last one, the nearest file line above is selected (none
// when there is none). In a reversed list the detail lines above the file
// line go with it; when the removed entry was the first one below the
// report header, the first empty item or file line below the header is
// selected (item 0 when there is none). False when index is past the end.
bool RemoveResultEntry(OutputList& output, std::size_t index);

}  // namespace vyx
