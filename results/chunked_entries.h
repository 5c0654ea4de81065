// The per-line records of the line store: a double-ended array of plain
// records in chunks of 2 MB (store_chunks.h), so that a million lines cost
// a few dozen allocations instead of one per few dozen records, and the
// chunks of a large list are faulted in whole. Lines are added at the end
// almost always; an insertion or removal moves the records on the nearer
// side only (report lines go near the front of a long list). A long list
// takes its mapped chunks from SpareChunks.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "results/store_chunks.h"

namespace vyx {

template <class T>
class ChunkedEntries {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  static constexpr std::size_t kChunkBytes = kMappedChunkBytes;
  static constexpr std::size_t kPerChunk = kChunkBytes / sizeof(T);

  // spares (which must outlive the records) gives the mapped chunks.
  explicit ChunkedEntries(SpareChunks& spares) : spares_(&spares) {}
  ChunkedEntries(const ChunkedEntries&) = delete;
  ChunkedEntries& operator=(const ChunkedEntries&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  const T& operator[](std::size_t i) const { return *At(i); }
  T& operator[](std::size_t i) { return *At(i); }

  // Each throws std::bad_alloc without a change when a chunk is missing.
  void push_back(const T& value) {
    if (front_ + size_ == Capacity()) AddChunkAtBack();
    *At(size_) = value;
    ++size_;
  }

  // Inserts value before index position (<= size()).
  void insert(std::size_t position, const T& value) {
    if (position >= size_ / 2) {
      if (front_ + size_ == Capacity()) AddChunkAtBack();
      for (std::size_t k = size_; k > position; --k) *At(k) = *At(k - 1);
    } else {
      if (front_ == 0) AddChunkAtFront();
      --front_;
      for (std::size_t k = 0; k < position; ++k) *At(k) = *At(k + 1);
    }
    ++size_;
    *At(position) = value;
  }

  // Removes the record at index position (< size()).
  void erase(std::size_t position) {
    if (position < size_ / 2) {
      for (std::size_t k = position; k > 0; --k) *At(k) = *At(k - 1);
      ++front_;
      --size_;
      if (front_ >= kPerChunk) {  // a whole chunk before the first record
        chunks_.erase(chunks_.begin());
        front_ -= kPerChunk;
      }
    } else {
      for (std::size_t k = position; k + 1 < size_; ++k) *At(k) = *At(k + 1);
      --size_;
    }
  }

  // True once the records fill kMappedAfter chunks: the next chunks are
  // mapped whole. Before, they come from the heap (a shorter list touches
  // only the pages it uses).
  static constexpr std::size_t kMappedAfter = 4;
  bool maps_chunks() const { return size_ >= kMappedAfter * kPerChunk; }

  // Keeps the first count records (count <= size()).
  void truncate(std::size_t count) { size_ = count; }

  // Removes every record and gives the chunks back.
  void clear() {
    std::vector<StoreChunk>().swap(chunks_);
    front_ = 0;
    size_ = 0;
  }

  // The records only; each keeps its spares.
  void swap(ChunkedEntries& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(front_, other.front_);
    std::swap(size_, other.size_);
  }

 private:
  std::size_t Capacity() const { return chunks_.size() * kPerChunk; }
  T* At(std::size_t i) const {
    const std::size_t j = front_ + i;
    return reinterpret_cast<T*>(chunks_[j / kPerChunk].get()) + j % kPerChunk;
  }

  StoreChunk NewChunk() const { return maps_chunks() ? spares_->Take() : HeapStoreChunk(kChunkBytes); }
  void AddChunkAtBack() {
    StoreChunk chunk = NewChunk();
    chunks_.push_back(std::move(chunk));
  }
  void AddChunkAtFront() {
    StoreChunk chunk = NewChunk();
    chunks_.insert(chunks_.begin(), std::move(chunk));
    front_ += kPerChunk;
  }

  SpareChunks* spares_;
  std::vector<StoreChunk> chunks_;
  std::size_t front_ = 0;  // index in the chunks of the first record
  std::size_t size_ = 0;
};

}  // namespace vyx
