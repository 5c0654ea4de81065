// The found-line display of a text search: the text line that holds an
// occurrence, shown below its occurrence line, optionally with the lines
// around it. A display line reads
//   prefix, start column (3 wide), end column (3 wide), " ",
//   optional "Truncated! ", the line's text
// where the prefix is "=>" (the line as found), "<=" (the line after its
// in-memory replacement) or "+ " (a context line). The two columns give
// where the found text begins and ends in the line as shown without them;
// the output list hides them and picks the found text out in its colour.
//
// Positions are byte offsets from the start of the file's text; lines are
// bytes. A line is given by its start and its end: the position of the line
// feed that ends it, or of the text's last byte when no line feed follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/line_window_text.h"

namespace vyx {

inline constexpr std::string_view kFoundPrefix = "=>";
inline constexpr std::string_view kReplacedPrefix = "<=";
inline constexpr std::string_view kContextPrefix = "+ ";
inline constexpr std::string_view kTruncatedMark = "Truncated! ";

// Lines longer than this (end minus start) are shown cut, from near the
// found text, with kTruncatedMark before them.
inline constexpr int64_t kLongLine = 260;
// Bytes shown of a cut line: 256 minus the length of kTruncatedMark.
inline constexpr std::size_t kCutLineBytes = 256 - kTruncatedMark.size();
// Most context lines on either side of a found line.
inline constexpr int kMaxContextLines = 100;

struct LineSpan {
  uint64_t start = 0;  // first byte of the line
  uint64_t end = 0;    // its line feed, or the text's last byte
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// The found text inside the line being shown: where it begins and how many
// bytes it covers (matched length as found, replacement length as replaced).
struct FoundText {
  uint64_t position = 0;
  uint64_t length = 0;
};

// The lines shown around one occurrence, and the lengths of the match and
// its replacement that the matcher records for the display.
struct LineWindow {
  std::vector<LineSpan> lines;  // in text order
  std::size_t found_index = 0;  // index in lines of the found line
  uint64_t matched_length = 0;
  uint64_t replacement_length = 0;
  // The lines are remembered for the next occurrence on the same found line
  // (collected with `context_lines`); the lines after the found line only
  // while lines_after_known (a replacement may have changed them).
  bool remembered = false;
  int context_lines = 0;
  bool lines_after_known = false;
};

// The line that holds position `line_start` (a line's first byte) of
// `text`: its start and its end.
LineSpan LineAt(SplitText text, uint64_t line_start);

// Fills window.lines with found_line (its start and end as the caller's
// scan knows them), up to context_lines lines before it and up to
// context_lines lines after it, and sets window.found_index. A last line
// that consists only of a Ctrl-Z right after CR LF is left out.
// context_lines is taken within 0 .. kMaxContextLines. The found line is
// always among the lines, even as an empty line at the very end of the text.
//
// Many occurrences on one line find its window once: when the found line
// starts where the remembered one started, the lines before it are kept
// (the text before a found line must not change while a window is
// remembered: a scan only changes the text at or after its found line), and
// the lines after it too while they are known and the found line ends where
// it ended. ForgetLines makes the next call collect every line afresh.
void CollectLines(LineWindow& window, SplitText text, LineSpan found_line, int context_lines);

// Keeps the remembered lines in step with an in-memory replacement of the
// matched_length bytes at `position` (on the found line) by `replacement`:
// inside the found line and without a line feed in the replacement, the end
// of the found line and the lines after it move by the growth; otherwise
// the lines after it are found again on the next call.
void NoteReplacement(LineWindow& window, uint64_t position, uint64_t matched_length,
                     std::string_view replacement);

// The next CollectLines remembers nothing from this one.
void ForgetLines(LineWindow& window);

// One display line of `line` in `text`. With found, the columns mark the
// found text (a context line carries 0 and 0). The shown text leaves out the
// line's line feed and the carriage return before it; NUL bytes inside it
// are shown as blanks. A line longer than kLongLine shows kCutLineBytes
// bytes at most, from the line start or, when the found text begins more
// than 10 bytes into the line, from 10 bytes before it, with NUL, CR and LF
// bytes shown as blanks. Columns
// are kept within 0 .. 999 so that both fields stay three characters wide.
std::string DisplayLine(std::string_view prefix, SplitText text, LineSpan line,
                        std::optional<FoundText> found);
// The same line appended to out.
void AppendDisplayLine(std::string& out, std::string_view prefix, SplitText text, LineSpan line,
                       std::optional<FoundText> found);

}  // namespace vyx
