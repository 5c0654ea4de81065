#include "results/store_chunks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace vyx {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void StoreChunkRelease::operator()(char* bytes) const noexcept {
  if (bytes == nullptr) return;
  if (mapped_size == 0) {
    delete[] bytes;
  } else {
    munmap(bytes, mapped_size);
  }
}

StoreChunk HeapStoreChunk(std::size_t size) {
  return StoreChunk(new char[size], StoreChunkRelease{0});
}

StoreChunk MappedStoreChunk(std::size_t size) {
  // Rounded up to whole huge pages, with room to move the start onto a
  // huge-page boundary; the slack before and after is given back.
  const std::size_t length = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return HeapStoreChunk(size);
  const auto raw = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = (raw + kHugePage - 1) & ~(kHugePage - 1);
  if (start > raw) munmap(mapped, start - raw);
  const std::size_t tail = raw + length + kHugePage - (start + length);
  if (tail > 0) munmap(reinterpret_cast<void*>(start + length), tail);
  auto* bytes = reinterpret_cast<char*>(start);
  // Both are advice: a kernel without them (or without free huge pages)
  // faults the pages in one by one as they are written.
  madvise(bytes, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  madvise(bytes, length, MADV_POPULATE_WRITE);
#endif
  return StoreChunk(bytes, StoreChunkRelease{length});
}

StoreChunk SpareChunks::Take() {
  if (chunks_.empty()) return MappedStoreChunk(kMappedChunkBytes);
  StoreChunk chunk = std::move(chunks_.back());
  chunks_.pop_back();
  return chunk;
}

void SpareChunks::Give(StoreChunk& chunk) noexcept {
  if (!chunk || !Wants()) return;
  try {
    chunks_.reserve(kMax);
  } catch (const std::bad_alloc&) {
    return;  // the chunk stays with the caller
  }
  chunks_.push_back(std::move(chunk));
}

}  // namespace vyx
