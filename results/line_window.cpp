#include "results/line_window.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace vyx {
namespace {

constexpr char kCtrlZ = 26;
constexpr int64_t kMaxColumn = 999;

// The end of the line that starts at `start`: its line feed, or the last
// byte of the text (start itself when the text ends before it).
uint64_t LineEndFrom(std::string_view text, uint64_t start) {
  if (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf != std::string_view::npos) return lf;
  }
  return text.empty() ? start : std::max<uint64_t>(start, text.size() - 1);
}

// Start of the line before the one that starts at `start` (> 0).
uint64_t PreviousLineStart(std::string_view text, uint64_t start) {
  const uint64_t terminator = start - 1;  // the line feed ending the previous line
  if (terminator == 0) return 0;
  const std::size_t lf = text.rfind('\n', terminator - 1);
  return lf == std::string_view::npos ? 0 : lf + 1;
}

// A final line holding nothing but a Ctrl-Z right after CR LF: the old
// end-of-file mark, not a line of the text.
bool IsEndOfFileMark(std::string_view text, uint64_t start) {
  return start >= 2 && start + 1 == text.size() && text[start] == kCtrlZ &&
         text[start - 2] == '\r' && text[start - 1] == '\n';
}

// The shown bytes of a line: [lo, hi) without the line feed and the
// carriage return before it, clamped to the text.
struct Bytes {
  uint64_t lo;
  uint64_t hi;
};

Bytes ShownBytes(std::string_view text, LineSpan line) {
  const uint64_t size = text.size();
  const uint64_t lo = std::min(line.start, size);
  uint64_t hi = line.end >= size ? size : line.end + 1;
  hi = std::max(hi, lo);
  if (hi > lo && text[hi - 1] == '\n') --hi;
  if (hi > lo && text[hi - 1] == '\r') --hi;
  return {lo, hi};
}

// The shown text: NUL bytes become blanks; in the cut form of a long line
// carriage returns and line feeds do as well.
std::string Blanked(std::string_view bytes, bool cut) {
  std::string out(bytes);
  for (char& c : out) {
    if (c == '\0' || (cut && (c == '\r' || c == '\n'))) c = ' ';
  }
  return out;
}

int64_t Column(int64_t value) { return std::clamp<int64_t>(value, 0, kMaxColumn); }

}  // namespace

LineSpan LineAt(std::string_view text, uint64_t line_start) {
  return {line_start, LineEndFrom(text, line_start)};
}

void CollectLines(LineWindow& window, std::string_view text, uint64_t found_line_start,
                  int context_lines) {
  const uint64_t size = text.size();
  const int n = std::clamp(context_lines, 0, kMaxContextLines);
  const uint64_t found_start = std::min(found_line_start, size);

  // Back from the found line over up to n whole lines.
  uint64_t first = found_start;
  std::size_t before = 0;
  while (before < static_cast<std::size_t>(n) && first > 0) {
    first = PreviousLineStart(text, first);
    ++before;
  }

  // Forward: the lines before, the found line and up to n lines after it.
  window.lines.clear();
  window.found_index = 0;
  const std::size_t most = before + 1 + static_cast<std::size_t>(n);
  bool found_taken = false;
  uint64_t start = first;
  while (window.lines.size() < most && start <= size) {
    const bool is_found = start == found_start && !found_taken;
    if (start == size && !is_found) break;
    if (!is_found && IsEndOfFileMark(text, start)) break;
    const LineSpan line = LineAt(text, start);
    if (is_found) {
      window.found_index = window.lines.size();
      found_taken = true;
    }
    window.lines.push_back(line);
    start = line.end + 1;
  }
}

std::string DisplayLine(std::string_view prefix, std::string_view text, LineSpan line,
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

  char columns[16];
  std::snprintf(columns, sizeof columns, "%3" PRId64 "%3" PRId64 " ", Column(start_column),
                Column(end_column));
  std::string out(prefix);
  out += columns;
  if (truncated) out += kTruncatedMark;
  out += Blanked(text.substr(from, to - from), truncated);
  return out;
}

}  // namespace vyx
