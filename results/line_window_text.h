// The text that the found-line display reads: a file's text, which may be
// held in two pieces. While a replacement run changes a file's text in
// memory, the finished beginning of it is kept apart from the rest, so that
// each replacement moves only the bytes behind that beginning
// (text/replace_in_memory.h). Positions below `split` are then read from
// `front`, the others from `back`. `back` is indexed from the text's start
// like the whole text; its bytes below split are not the text's and are
// never read. A text in one piece converts implicitly.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vyx {

class SplitText {
 public:
  static constexpr uint64_t npos = static_cast<uint64_t>(-1);

  SplitText(std::string_view whole) : back_(whole) {}  // NOLINT: a whole text is one piece
  SplitText(const std::string& whole) : back_(whole) {}  // NOLINT: likewise
  // front.size() is the split; back.size() the text's size (not below it).
  SplitText(std::string_view front, std::string_view back) : front_(front), back_(back) {}

  uint64_t size() const { return back_.size(); }
  char operator[](uint64_t position) const {
    return position < front_.size() ? front_[position] : back_[position];
  }

  // The first line feed at or after from, or npos.
  uint64_t FindLineFeed(uint64_t from) const {
    if (from < front_.size()) {
      const std::size_t lf = front_.find('\n', from);
      if (lf != std::string_view::npos) return lf;
      from = front_.size();
    }
    if (from >= back_.size()) return npos;
    const void* lf = std::memchr(back_.data() + from, '\n', back_.size() - from);
    return lf ? static_cast<uint64_t>(static_cast<const char*>(lf) - back_.data()) : npos;
  }

  // The last line feed at or before `last` (< size), or npos.
  uint64_t FindLastLineFeed(uint64_t last) const {
    if (last >= front_.size()) {
      const uint64_t from = front_.size();
      const void* lf = memrchr(back_.data() + from, '\n', last + 1 - from);
      if (lf) return static_cast<uint64_t>(static_cast<const char*>(lf) - back_.data());
      if (from == 0) return npos;
      last = from - 1;
    }
    const std::size_t lf = front_.rfind('\n', last);
    return lf == std::string_view::npos ? npos : lf;
  }

  // The bytes [from, to) (within the text).
  std::string Bytes(uint64_t from, uint64_t to) const {
    std::string out;
    out.reserve(to - from);
    AppendBytes(out, from, to);
    return out;
  }

  // The same appended to out.
  void AppendBytes(std::string& out, uint64_t from, uint64_t to) const {
    if (from < front_.size()) {
      const uint64_t split_to = to < front_.size() ? to : front_.size();
      out.append(front_.substr(from, split_to - from));
      from = split_to;
    }
    if (from < to) out.append(back_.substr(from, to - from));
  }

 private:
  std::string_view front_;
  std::string_view back_;
};

}  // namespace vyx
