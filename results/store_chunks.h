// Memory for the byte blocks of the line store. Small stores take ordinary
// heap blocks. A large store (a search that lists hundreds of thousands of
// found lines) takes its blocks straight from the system, on huge-page
// boundaries, with the kernel asked for huge pages and to fault the whole
// block in at once: filling a hundred megabytes then costs a few dozen
// faults instead of one per 4 KB page, and the pages are cleared in one go.
#pragma once

#include <cstddef>
#include <memory>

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

}  // namespace vyx
