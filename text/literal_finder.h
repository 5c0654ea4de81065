// Finding a run of bytes in a text fast. The finder anchors on the needle's
// rarest bytes by a table of how common each byte is (text/byte_ranks.h):
// a genuinely rare byte is looked for with memchr; otherwise two anchor
// bytes are compared at every position at once with SIMD (SSE2 always,
// AVX2 when the processor has it), both letter cases in one comparison for
// a string whose case does not matter. Every candidate is then compared in
// full, so the finder yields exactly the positions that trying every
// position would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/simd_level.h"

namespace vyx {

class LiteralFinder {
 public:
  // needle must not be empty and must outlive the finder. With fold_case,
  // text bytes are upper-cased before comparing (the needle is upper-case).
  // level: the most the finder may use (tests choose each one).
  LiteralFinder(std::string_view needle, bool fold_case, SimdLevel level = BestSimdLevel());

  // The first position p, from <= p <= last, where the needle matches text
  // (last + needle size <= text size), or nullopt. One finder serves one
  // text with increasing values of from and the same last.
  std::optional<uint64_t> Next(std::string_view text, uint64_t from, uint64_t last);

  // Indexes in the needle of the anchor bytes (the rarest first; the same
  // index twice for a needle of one byte).
  std::size_t rare_index() const { return anchor_[0].index; }
  std::size_t second_index() const { return anchor_[1].index; }
  // True when the finder looks for the rarest byte with memchr.
  bool uses_memchr() const { return memchr_; }

  // One anchor byte: text byte t at the anchor's place matches when
  // (t | mask) == value (mask 0x20 lets both cases of a letter through).
  struct Anchor {
    std::size_t index = 0;
    unsigned char value = 0;
    unsigned char mask = 0;
  };
  // The rarest anchor (0) and the second (1).
  const Anchor& anchor(std::size_t i) const { return anchor_[i]; }

 private:
  bool Matches(std::string_view text, uint64_t p) const;
  std::optional<uint64_t> NextByMemchr(std::string_view text, uint64_t from, uint64_t last);

  std::string_view needle_;
  bool fold_case_;
  SimdLevel level_;
  Anchor anchor_[2];
  bool memchr_ = false;
};

}  // namespace vyx
