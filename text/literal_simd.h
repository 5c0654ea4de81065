// The vector loops of the literal finder and the line-feed count: SSE2
// (every x86-64 processor) and AVX2 (compiled for it here, run only where
// the processor has it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/literal_finder.h"

namespace vyx {

struct AnchorPair {
  LiteralFinder::Anchor a;
  LiteralFinder::Anchor b;
};

// Positions base + i (bit i of bits) at which both anchors match; next is
// where the vector loop stopped. bits is 0 when it met no candidate; next
// is `from` when not even one block could be read within the text.
struct CandidateRun {
  uint64_t base = 0;
  uint32_t bits = 0;
  uint64_t next = 0;
};

// The first block from `from` on (positions up to `last`) holding a
// position where both anchors match.
CandidateRun FindCandidatesSse2(std::string_view text, uint64_t from, uint64_t last, const AnchorPair& pair);
CandidateRun FindCandidatesAvx2(std::string_view text, uint64_t from, uint64_t last, const AnchorPair& pair);

// The anchors of several needles compared together: needle k matches at
// position p when both its anchors do (first[k], second[k]); farthest is
// the largest anchor index among them.
struct AnchorSet {
  const LiteralFinder::Anchor* first = nullptr;
  const LiteralFinder::Anchor* second = nullptr;
  std::size_t count = 0;
  uint64_t farthest = 0;
};

// The first block from `from` on (positions up to `last`) where both
// anchors of some needle match: sets bits[k] for every needle (bit i:
// position base + i) and next past the block. When no block up to last
// holds one, or the next block would read past the text, every bits[k] is
// 0 and base = next = the position where it stopped.
struct SetRun {
  uint64_t base = 0;
  uint64_t next = 0;
};
SetRun FindSetCandidatesSse2(std::string_view text, uint64_t from, uint64_t last, const AnchorSet& set,
                             uint32_t* bits);
SetRun FindSetCandidatesAvx2(std::string_view text, uint64_t from, uint64_t last, const AnchorSet& set,
                             uint32_t* bits);

// Line feeds in [data, data + size).
uint64_t CountLineFeedsSse2(const char* data, uint64_t size);
uint64_t CountLineFeedsAvx2(const char* data, uint64_t size);

}  // namespace vyx
