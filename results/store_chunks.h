// Memory for the byte blocks of the line store. Small stores take ordinary
// heap blocks. A large store (a search that lists hundreds of thousands of
// found lines) takes its blocks straight from the system, on huge-page
// boundaries, with the kernel asked for huge pages and to fault the whole
// block in at once: filling a hundred megabytes then costs a few dozen
// faults instead of one per 4 KB page, and the pages are cleared in one go.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vyx {

// Gives a store chunk back the way it was taken.
struct StoreChunkRelease {
  std::size_t mapped_size = 0;  // 0: a heap block (delete[])
  void operator()(char* bytes) const noexcept;
};

using StoreChunk = std::unique_ptr<char[], StoreChunkRelease>;

// size bytes (> 0) from the heap, uninitialised. Throws std::bad_alloc.
StoreChunk HeapStoreChunk(std::size_t size);

// size bytes (> 0) mapped from the system, zeroed, huge pages asked for.
// Falls back to HeapStoreChunk when the mapping fails. Throws
// std::bad_alloc.
StoreChunk MappedStoreChunk(std::size_t size);

// The size of the mapped chunks of a large store: one huge page.
inline constexpr std::size_t kMappedChunkBytes = std::size_t{2} << 20;

// Mapped chunks made ahead: a thread that adds to a large list makes the
// next chunk before it takes the list's lock, so that clearing its pages
// does not hold up the other threads (OutputList::AppendBlock).
class SpareChunks {
 public:
  static constexpr std::size_t kMax = 1;

  // A chunk of kMappedChunkBytes: one made ahead, else a new one. Throws
  // std::bad_alloc.
  StoreChunk Take();
  bool Wants() const { return chunks_.size() < kMax; }
  // Keeps chunk (of kMappedChunkBytes) when fewer than kMax are kept;
  // otherwise leaves it with the caller.
  void Give(StoreChunk& chunk) noexcept;
  void Clear() { std::vector<StoreChunk>().swap(chunks_); }
  void swap(SpareChunks& other) noexcept { chunks_.swap(other.chunks_); }

 private:
  std::vector<StoreChunk> chunks_;
};

}  // namespace vyx
