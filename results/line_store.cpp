#include "results/line_store.h"

#include <cstring>
#include <utility>

namespace vyx {

const char* LineStore::Keep(std::string_view text) {
  if (text.empty()) return "";
  if (text.size() > room_) {
    if (text.size() > kBlockBytes / 4) {
      // A long line gets a block of its own, so that the room left in the
      // current block is not thrown away.
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
      std::memcpy(blocks_.back().get(), text.data(), text.size());
      return blocks_.back().get();
    }
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    free_ = blocks_.back().get();
    room_ = kBlockBytes;
  }
  char* at = free_;
  std::memcpy(at, text.data(), text.size());
  free_ += text.size();
  room_ -= text.size();
  return at;
}

void LineStore::Insert(std::size_t position, std::string_view text) {
  const Entry entry{Keep(text), text.size()};
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), entry);
}

void LineStore::Assign(std::size_t i, std::string_view text) { entries_[i] = Entry{Keep(text), text.size()}; }

void LineStore::Erase(std::size_t i) { entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i)); }

void LineStore::Clear() {
  std::deque<Entry>().swap(entries_);
  blocks_.clear();
  blocks_.shrink_to_fit();
  free_ = nullptr;
  room_ = 0;
}

void LineStore::swap(LineStore& other) noexcept {
  entries_.swap(other.entries_);
  blocks_.swap(other.blocks_);
  std::swap(free_, other.free_);
  std::swap(room_, other.room_);
}

}  // namespace vyx
