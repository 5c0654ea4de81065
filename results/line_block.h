// The result lines of one file, built in one byte buffer that a worker
// keeps from file to file: no heap string and no list node per line. A line
// is written in place (Open, the bytes, Close) or appended whole; a line may
// carry a host path beside its text (a file line). The output list takes a
// whole block in one call (OutputList::AppendBlock).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

class LineBlock {
 public:
  struct Line {
    std::size_t offset = 0;  // of the text in bytes()
    std::size_t size = 0;    // of the text
    std::size_t host_size = 0;  // of the host path right behind the text
  };

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t i) const { return {bytes_.data() + lines_[i].offset, lines_[i].size}; }
  std::string_view Host(std::size_t i) const {
    return {bytes_.data() + lines_[i].offset + lines_[i].size, lines_[i].host_size};
  }
  const std::string& bytes() const { return bytes_; }
  const std::vector<Line>& lines() const { return lines_; }

  // Empties the block; its memory stays for the next file unless it holds
  // more than keep_max bytes.
  void Clear(std::size_t keep_max = kKeepMax) {
    if (bytes_.capacity() > keep_max) {
      std::string().swap(bytes_);
      std::vector<Line>().swap(lines_);
    }
    bytes_.clear();
    lines_.clear();
  }
  static constexpr std::size_t kKeepMax = std::size_t{4} << 20;

  // A whole line (and the host path beside it).
  void Append(std::string_view text, std::string_view host = {}) {
    Open();
    bytes_.append(text);
    Close();
    if (!host.empty()) {
      bytes_.append(host);
      lines_.back().host_size = host.size();
    }
  }

  // Every line of `other` (host paths included), in order.
  void AppendAll(const LineBlock& other);

  // A line built in place: Open, then write into Text(), then Close.
  void Open() { open_at_ = bytes_.size(); }
  std::string& Text() { return bytes_; }
  void Close() { lines_.push_back({open_at_, bytes_.size() - open_at_, 0}); }

  // Inserts a line before line `index` (<= size()); the bytes of the lines
  // behind it move.
  void Insert(std::size_t index, std::string_view text);

  // The last line that begins with lead, or size() when none does.
  std::size_t LastStartingWith(std::string_view lead) const;

 private:
  std::string bytes_;
  std::vector<Line> lines_;
  std::size_t open_at_ = 0;
};

// Appends `value` in decimal (base 10) or upper-case hexadecimal (base 16),
// right-aligned in `width` columns. With blank_zero, 0 is shown as blanks
// only (what a printf precision of 0 does).
void AppendNumber(std::string& out, uint64_t value, int width = 0, int base = 10, bool blank_zero = false);

}  // namespace vyx
