/*
 * Edits a block whose text lies in one byte buffer while a table beside it holds each line's
 * offset and lengths, so whatever puts bytes in front of a line must raise that line's offset by
 * as much.
 */
#include "results/line_block.h"

namespace vyx {

void LineBlock::AppendAll(const LineBlock& other) {
  const std::size_t base = bytes_.size();
  bytes_.append(other.bytes_);
  lines_.reserve(lines_.size() + other.lines_.size());
  for (Line line : other.lines_) {
    line.offset += base;
    lines_.push_back(line);
  }
}

void LineBlock::Insert(std::size_t index, std::string_view text) {
  if (index >= lines_.size()) {
    Append(text);
    return;
  }
  const std::size_t at = lines_[index].offset;
  bytes_.insert(at, text);
  // Runs before the table insert, so that the new entry is not shifted: 4 bytes put before a line
  // at offset 10 move it to 14, and the new line takes 10.
  for (std::size_t k = index; k < lines_.size(); ++k) lines_[k].offset += text.size();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{at, text.size(), 0});
}

std::size_t LineBlock::LastStartingWith(std::string_view lead) const {
  for (std::size_t k = lines_.size(); k-- > 0;) {
    if ((*this)[k].starts_with(lead)) return k;
  }
  return lines_.size();
}

void AppendNumber(std::string& out, uint64_t value, int width, int base, bool blank_zero) {
  // Enough for the 20 decimal digits of the largest uint64_t.
  char digits[24];
  std::size_t count = 0;
  if (!(blank_zero && value == 0)) {
    const auto result = std::to_chars(digits, digits + sizeof digits, value, base);
    count = static_cast<std::size_t>(result.ptr - digits);
    if (base == 16) {
      for (std::size_t k = 0; k < count; ++k) {
        if (digits[k] >= 'a' && digits[k] <= 'f') digits[k] = static_cast<char>(digits[k] - 'a' + 'A');
      }
    }
  }
  if (width > 0 && count < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - count, ' ');
  out.append(digits, count);
}

}  // namespace vyx
