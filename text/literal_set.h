// Finding several runs of bytes in one pass over a text. Each needle keeps
// the two anchor bytes the single-needle finder would choose for it (its
// rarest bytes, both letter cases in one comparison where case does not
// matter); one vector loop compares every needle's anchors at every
// position of a block and stops only at blocks where some needle's anchors
// both match. Every candidate is then compared in full, so the set yields,
// per needle, exactly the positions that trying every position would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/literal_finder.h"
#include "text/simd_level.h"

namespace vyx {

class LiteralSet {
 public:
  static constexpr std::size_t kMaxNeedles = 8;

  struct Needle {
    std::string_view bytes;  // not empty; upper-case when fold_case; outlives the set
    bool fold_case = false;  // text bytes are upper-cased before comparing
  };

  // At most kMaxNeedles needles. level: the most the set may use.
  explicit LiteralSet(std::span<const Needle> needles, SimdLevel level = BestSimdLevel());

  // Positions of one block at which some needle may match: bits[k] bit i
  // is position base + i for needle k (its anchors match there; the bytes
  // are still to be compared with Matches).
  struct Candidates {
    uint64_t base = 0;
    std::array<uint32_t, kMaxNeedles> bits{};
  };

  // The candidates of the first block from `from` on that holds any, for
  // the needles whose bit is set in `active`, at positions up to `last`
  // (each needle's own last position is checked by the caller); next is
  // where to go on. False when there is none up to last.
  bool NextBlock(std::string_view text, uint64_t from, uint64_t last, uint32_t active, Candidates& out,
                 uint64_t& next) const;

  // True when needle k matches text at p (which leaves room for it).
  bool Matches(std::size_t k, std::string_view text, uint64_t p) const;

  std::size_t size() const { return count_; }

 private:
  std::array<Needle, kMaxNeedles> needles_{};
  std::array<LiteralFinder::Anchor, kMaxNeedles> first_{};
  std::array<LiteralFinder::Anchor, kMaxNeedles> second_{};
  std::size_t count_ = 0;
  SimdLevel level_;
};

}  // namespace vyx
