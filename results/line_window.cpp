#include "results/line_window.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "results/line_block.h"

namespace vyx {
namespace {

constexpr char kCtrlZ = 26;
constexpr int64_t kMaxColumn = 999;

// The end of the line that starts at `start`: its line feed, or the last
// byte of the text (start itself when the text ends before it).
uint64_t LineEndFrom(SplitText text, uint64_t start) {
  if (start < text.size()) {
    const uint64_t lf = text.FindLineFeed(start);
    if (lf != SplitText::npos) return lf;
  }
  return text.size() == 0 ? start : std::max<uint64_t>(start, text.size() - 1);
}

// Start of the line before the one that starts at `start` (> 0).
uint64_t PreviousLineStart(SplitText text, uint64_t start) {
  const uint64_t terminator = start - 1;  // the line feed ending the previous line
  if (terminator == 0) return 0;
  const uint64_t lf = text.FindLastLineFeed(terminator - 1);
  return lf == SplitText::npos ? 0 : lf + 1;
}

// A final line holding nothing but a Ctrl-Z right after CR LF: the old
// end-of-file mark, not a line of the text.
bool IsEndOfFileMark(SplitText text, uint64_t start) {
  return start >= 2 && start + 1 == text.size() && text[start] == kCtrlZ &&
         text[start - 2] == '\r' && text[start - 1] == '\n';
}

// The shown bytes of a line: [lo, hi) without the line feed and the
// carriage return before it, clamped to the text.
struct Bytes {
  uint64_t lo;
  uint64_t hi;
};

Bytes ShownBytes(SplitText text, LineSpan line) {
  const uint64_t size = text.size();
  const uint64_t lo = std::min(line.start, size);
  uint64_t hi = line.end >= size ? size : line.end + 1;
  hi = std::max(hi, lo);
  if (hi > lo && text[hi - 1] == '\n') --hi;
  if (hi > lo && text[hi - 1] == '\r') --hi;
  return {lo, hi};
}

int64_t Column(int64_t value) { return std::clamp<int64_t>(value, 0, kMaxColumn); }

}  // namespace

LineSpan LineAt(SplitText text, uint64_t line_start) {
  return {line_start, LineEndFrom(text, line_start)};
}

void CollectLines(LineWindow& window, SplitText text, LineSpan found_line, int context_lines) {
  const uint64_t size = text.size();
  const int n = std::clamp(context_lines, 0, kMaxContextLines);

  const bool same_line = window.remembered && window.context_lines == n &&
                         window.found_index < window.lines.size() &&
                         window.lines[window.found_index].start == found_line.start;
  // The lines before are kept for later occurrences only when they end
  // right before the found line. (A replacement of the line feed in front
  // of a line leaves the scan's line start behind it: the line before then
  // runs into the found line and changes with it.)
  bool keep = true;
  if (same_line) {
    if (window.lines_after_known && window.lines[window.found_index].end == found_line.end) return;
    window.lines.resize(window.found_index);  // the lines before it stay
  } else {
    // Back from the found line over up to n whole lines, then forward to it.
    uint64_t first = std::min(found_line.start, size);
    for (int before = 0; before < n && first > 0; ++before) first = PreviousLineStart(text, first);
    window.lines.clear();
    uint64_t start = first;
    while (start < found_line.start) {
      const LineSpan line = LineAt(text, start);
      window.lines.push_back(line);
      start = line.end + 1;
    }
    keep = start == found_line.start;
  }

  // The found line, then up to n lines after it.
  window.found_index = window.lines.size();
  window.lines.push_back(found_line);
  uint64_t start = found_line.end + 1;
  for (int after = 0; after < n && start < size && !IsEndOfFileMark(text, start); ++after) {
    const LineSpan line = LineAt(text, start);
    window.lines.push_back(line);
    start = line.end + 1;
  }
  window.remembered = keep;
  window.context_lines = n;
  window.lines_after_known = true;
}

void NoteReplacement(LineWindow& window, uint64_t position, uint64_t matched_length,
                     std::string_view replacement) {
  if (!window.remembered) return;
  if (window.found_index >= window.lines.size() || position < window.lines[window.found_index].start) {
    ForgetLines(window);
    return;
  }
  LineSpan& found = window.lines[window.found_index];
  const bool inside_line = position + matched_length <= found.end &&
                           replacement.find('\n') == std::string_view::npos;
  if (!inside_line) {
    window.lines_after_known = false;
    return;
  }
  // Unsigned arithmetic: adding the growth modulo 2^64 moves each position
  // back when the replacement is shorter.
  const uint64_t growth = replacement.size() - matched_length;
  found.end += growth;
  for (std::size_t k = window.found_index + 1; k < window.lines.size(); ++k) {
    window.lines[k].start += growth;
    window.lines[k].end += growth;
  }
}

void ForgetLines(LineWindow& window) { window.remembered = false; }

void AppendDisplayLine(std::string& out, std::string_view prefix, SplitText text, LineSpan line,
                       std::optional<FoundText> found) {
  const Bytes shown = ShownBytes(text, line);
  const int64_t s = static_cast<int64_t>(line.start);
  const int64_t length = static_cast<int64_t>(line.end) - s;
  const bool truncated = length > kLongLine;

  uint64_t from = shown.lo;
  uint64_t to = shown.hi;
  int64_t start_column = 0;
  int64_t end_column = 0;
  if (found) {
    const int64_t p = static_cast<int64_t>(found->position);
    start_column = p - s + 3;
    if (truncated) {
      if (p - s > 10) from = std::clamp<uint64_t>(found->position - 10, shown.lo, shown.hi);
      start_column = static_cast<int64_t>(kTruncatedMark.size()) + (p - static_cast<int64_t>(from)) + 3;
    }
    end_column = start_column + static_cast<int64_t>(found->length);
  }
  if (truncated) to = std::min<uint64_t>(shown.hi, from + kCutLineBytes);

  // "%s%3s%3s %s%s": the prefix, both columns 3 wide, the optional mark, the text.
  out.append(prefix);
  AppendNumber(out, static_cast<uint64_t>(Column(start_column)), 3);
  AppendNumber(out, static_cast<uint64_t>(Column(end_column)), 3);
  out.push_back(' ');
  if (truncated) out.append(kTruncatedMark);
  const std::size_t at = out.size();
  text.AppendBytes(out, from, to);
  for (std::size_t k = at; k < out.size(); ++k) {
    char& c = out[k];
    if (c == '\0' || (truncated && (c == '\r' || c == '\n'))) c = ' ';
  }
}

std::string DisplayLine(std::string_view prefix, SplitText text, LineSpan line,
                        std::optional<FoundText> found) {
  std::string out;
  AppendDisplayLine(out, prefix, text, line, found);
  return out;
}

}  // namespace vyx
