/*
 * Narrows a text down to places where one of several needles may start, and confirms a place on
 * request. The constructor fixes two anchors per needle; NextBlock compares only those of the
 * active needles, and the caller must pass each candidate to Matches. A scan changes nothing in
 * the set: its position and active mask belong to the caller.
 */
#include "text/literal_set.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_upper.h"
#include "text/literal_simd.h"

namespace vyx {

LiteralSet::LiteralSet(std::span<const Needle> needles, SimdLevel level) : level_(level) {
  for (const Needle& n : needles) {
    if (count_ == kMaxNeedles) break;
    // The single-needle finder's choice of anchors.
    const LiteralFinder finder(n.bytes, n.fold_case, SimdLevel::Sse2);
    needles_[count_] = n;
    // Anchors depend on the needle's bytes and case rule, not on the level given to this temporary
    // finder.
    first_[count_] = finder.anchor(0);
    second_[count_] = finder.anchor(1);
    ++count_;
  }
}

bool LiteralSet::Matches(std::size_t k, std::string_view text, uint64_t p) const {
  const Needle& n = needles_[k];
  if (!n.fold_case) return std::memcmp(text.data() + p, n.bytes.data(), n.bytes.size()) == 0;
  for (std::size_t i = 0; i < n.bytes.size(); ++i) {
    if (UpperAscii(text[p + i]) != n.bytes[i]) return false;
  }
  return true;
}

bool LiteralSet::NextBlock(std::string_view text, uint64_t from, uint64_t last, uint32_t active, Candidates& out,
                           uint64_t& next) const {
  // The active needles side by side, for the vector loop.
  std::array<LiteralFinder::Anchor, kMaxNeedles> first{};
  std::array<LiteralFinder::Anchor, kMaxNeedles> second{};
  // Leads from a packed place back to the needle number: active 0b101 packs needles 0 and 2 into
  // places 0 and 1, so bits[1] goes to out.bits[2].
  std::array<std::size_t, kMaxNeedles> which{};
  AnchorSet set{first.data(), second.data(), 0, 0};
  for (std::size_t k = 0; k < count_; ++k) {
    if ((active & (1u << k)) == 0) continue;
    first[set.count] = first_[k];
    second[set.count] = second_[k];
    which[set.count] = k;
    set.farthest = std::max<uint64_t>(set.farthest, std::max(first_[k].index, second_[k].index));
    ++set.count;
  }
  if (set.count == 0) return false;
  // The tail sets bits only for needles that match, so the others must start at zero.
  out = Candidates{};
  uint64_t p = from;
  if (level_ != SimdLevel::Scalar) {
    std::array<uint32_t, kMaxNeedles> bits{};
    const SetRun run = level_ == SimdLevel::Avx2 ? FindSetCandidatesAvx2(text, from, last, set, bits.data())
                                                 : FindSetCandidatesSse2(text, from, last, set, bits.data());
    if (run.next > run.base) {
      for (std::size_t j = 0; j < set.count; ++j) out.bits[which[j]] = bits[j];
      out.base = run.base;
      next = run.next;
      return true;
    }
    p = run.base;
  }
  // The tail (or every position without vectors): anchors first.
  const char* base = text.data();
  for (; p <= last; ++p) {
    bool any = false;
    for (std::size_t j = 0; j < set.count; ++j) {
      const LiteralFinder::Anchor& a = first[j];
      const LiteralFinder::Anchor& b = second[j];
      // A needle reaching past the text at p cannot match there (the caller
      // checks each needle's last position; this only keeps the read inside).
      if (p + std::max(a.index, b.index) >= text.size()) continue;
      // The mask folds a letter's case: 'K' (0x4B) | 0x20 gives 0x6B, the same as 'k'. A zero mask
      // compares the byte exactly.
      if ((static_cast<unsigned char>(base[p + a.index]) | a.mask) != a.value) continue;
      if ((static_cast<unsigned char>(base[p + b.index]) | b.mask) != b.value) continue;
      // Bit 0 is enough, as base becomes p itself; several needles may set theirs at the same
      // position.
      out.bits[which[j]] = 1;
      any = true;
    }
    if (any) {
      out.base = p;
      next = p + 1;
      return true;
    }
  }
  // next is left unset here, so the caller must not go on from it.
  return false;
}

}  // namespace vyx
