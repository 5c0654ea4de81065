/*
 * Copies line text into large chunks and keeps a list of entries pointing into them. New text is
 * stored first and the entry list changed afterwards, so an allocation that throws leaves the
 * lines as they were. Erased or replaced text stays in its chunk until Clear, which keeps earlier
 * views valid.
 */
#include "results/line_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "results/line_block.h"

namespace vyx {

char* LineStore::Room(std::size_t size) {
  char* at;
  if (size > room_ && size > kBlockBytes / 4) {
    // A long line (or block) gets a block of its own, so that the room left
    // in the current block is not thrown away.
    blocks_.push_back(HeapStoreChunk(size));
    at = blocks_.back().get();
  } else {
    if (size > room_) {
      const bool large = held_ >= kLargeAfter;
      const std::size_t bytes = large ? kMappedChunkBytes : kBlockBytes;
      blocks_.push_back(large ? spares_.Take() : HeapStoreChunk(bytes));
      // Blocks made for one long text are not counted here, so they do not bring the switch to
      // mapped chunks closer.
      held_ += bytes;
      free_ = blocks_.back().get();
      room_ = bytes;
    }
    at = free_;
    free_ += size;
    room_ -= size;
  }
  return at;
}

const char* LineStore::Keep(std::string_view text, std::string_view host) {
  const std::size_t size = text.size() + host.size();
  if (size == 0) return "";
  char* at = Room(size);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  if (!host.empty()) std::memcpy(at + text.size(), host.data(), host.size());
  return at;
}

void LineStore::Insert(std::size_t position, std::string_view text, std::string_view host) {
  const Entry entry{Keep(text, host), text.size(), host.size()};
  entries_.insert(position, entry);
}

void LineStore::AppendBlock(const LineBlock& block, std::size_t count) {
  count = std::min(count, block.size());
  if (count == 0) return;
  const std::vector<LineBlock::Line>& lines = block.lines();
  const LineBlock::Line& last = lines[count - 1];
  // Lines lie in the buffer in order, so the end of the last wanted one bounds the copy: of lines
  // with 5 and 7 bytes, a count of 1 copies 5.
  const std::size_t bytes = last.offset + last.size + last.host_size;
  const char* base = "";
  if (bytes > 0) {
    char* at = Room(bytes);
    std::memcpy(at, block.bytes().data(), bytes);
    base = at;
  }
  const std::size_t old_size = entries_.size();
  try {
    for (std::size_t k = 0; k < count; ++k) {
      const LineBlock::Line& line = lines[k];
      entries_.push_back(Entry{line.size + line.host_size == 0 ? "" : base + line.offset, line.size, line.host_size});
    }
  } catch (...) {
    // Takes back the entries added so far; the copied bytes stay unused in their chunk.
    entries_.truncate(old_size);
    throw;
  }
}

void LineStore::Assign(std::size_t i, std::string_view text) {
  // The host path is copied along because Host looks for it right behind the text.
  entries_[i] = Entry{Keep(text, Host(i)), text.size(), entries_[i].host_size};
}

void LineStore::Erase(std::size_t i) { entries_.erase(i); }

void LineStore::Clear() {
  entries_.clear();
  blocks_.clear();
  blocks_.shrink_to_fit();
  held_ = 0;
  spares_.Clear();
  free_ = nullptr;
  room_ = 0;
}

void LineStore::swap(LineStore& other) noexcept {
  entries_.swap(other.entries_);
  blocks_.swap(other.blocks_);
  std::swap(held_, other.held_);
  spares_.swap(other.spares_);
  // Points into a chunk of blocks_, so it has to move with them.
  std::swap(free_, other.free_);
  std::swap(room_, other.room_);
}

bool LineStore::WantsSpare() const {
  // The entry list can ask for a spare by itself, even while the text is below kLargeAfter.
  return (held_ >= kLargeAfter || entries_.maps_chunks()) && spares_.Wants();
}

}  // namespace vyx
