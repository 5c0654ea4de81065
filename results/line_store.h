// The lines of the output list, packed into large byte blocks: one
// allocation per megabyte of text instead of one per line, and no per-line
// bookkeeping beyond a pointer and two lengths. A million result lines cost
// little more than their own bytes.
//
// A line may carry a host path beside its text: the exact file a file line
// names, kept from the walk so that every later action on the line reaches
// that file and never one found by reading the shown text back.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "results/chunked_entries.h"
#include "results/store_chunks.h"

namespace vyx {

class LineBlock;

class LineStore {
 public:
  LineStore() = default;
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The line at index i (< size()); valid until the store is cleared or
  // destroyed, whatever else changes.
  std::string_view operator[](std::size_t i) const { return {entries_[i].data, entries_[i].size}; }

  // The host path kept beside line i ("" when it has none).
  std::string_view Host(std::size_t i) const {
    return {entries_[i].data + entries_[i].size, entries_[i].host_size};
  }

  // Inserts a copy of text (and of its host path) before position
  // (<= size()). Throws std::bad_alloc without changing the lines.
  void Insert(std::size_t position, std::string_view text, std::string_view host = {});
  void PushBack(std::string_view text, std::string_view host = {}) { Insert(size(), text, host); }

  // Appends the first `count` lines of block (host paths included) with one
  // copy of their bytes. Throws std::bad_alloc without changing the lines.
  void AppendBlock(const LineBlock& block, std::size_t count);

  // Replaces the text of line i with a copy of text; its host path stays
  // (the old bytes stay allocated until Clear). Throws std::bad_alloc
  // without changing the lines.
  void Assign(std::size_t i, std::string_view text);

  void Erase(std::size_t i);

  // Removes every line and gives the memory back.
  void Clear();

  void swap(LineStore& other) noexcept;

  // True when the store is large enough to map its next chunks and holds
  // fewer spare ones than it can keep. The caller may then make one with
  // MakeSpare (without the lock that guards the store) and hand it in with
  // GiveSpare, which leaves it with the caller when no longer wanted.
  bool WantsSpare() const;
  static StoreChunk MakeSpare() { return MappedStoreChunk(kMappedChunkBytes); }
  void GiveSpare(StoreChunk& chunk) noexcept { spares_.Give(chunk); }

 private:
  struct Entry {
    const char* data;       // the text, followed by the host path
    std::size_t size;       // of the text
    std::size_t host_size;  // of the host path
  };
  // A copy of text followed by host in the blocks.
  const char* Keep(std::string_view text, std::string_view host);
  // Room for `size` bytes in the blocks.
  char* Room(std::size_t size);

  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  // Once the blocks hold this much, new ordinary blocks are mapped ones of
  // kMappedChunkBytes (store_chunks.h): then the few megabytes a mapped
  // chunk holds ahead are small beside the list.
  static constexpr std::size_t kLargeAfter = std::size_t{32} << 20;

  SpareChunks spares_;
  ChunkedEntries<Entry> entries_{spares_};
  std::vector<StoreChunk> blocks_;
  std::size_t held_ = 0;  // bytes of the ordinary blocks
  char* free_ = nullptr;  // the unused end of the newest ordinary block
  std::size_t room_ = 0;
};

}  // namespace vyx
