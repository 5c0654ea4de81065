#include "text/literal_finder.h"

#include <cstring>

#include "platform/ascii_upper.h"
#include "text/byte_ranks.h"
#include "text/literal_simd.h"

namespace vyx {
namespace {

// Bytes ranked below this are rare enough for memchr on them alone: its
// stops at false candidates cost less than comparing two anchors throughout.
constexpr int kMemchrRank = 150;

bool IsUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// How common the needle byte c is as the text may hold it.
int RankOf(unsigned char c, bool fold_case) {
  if (fold_case && IsUpperLetter(c)) {
    const int upper = kByteRanks[c];
    const int lower = kByteRanks[c + 32];
    return upper > lower ? upper : lower;
  }
  return kByteRanks[c];
}

LiteralFinder::Anchor AnchorAt(std::string_view needle, std::size_t i, bool fold_case) {
  const auto c = static_cast<unsigned char>(needle[i]);
  if (fold_case && IsUpperLetter(c)) return {i, static_cast<unsigned char>(c + 32), 0x20};
  return {i, c, 0};
}

}  // namespace

LiteralFinder::LiteralFinder(std::string_view needle, bool fold_case, SimdLevel level)
    : needle_(needle), fold_case_(fold_case), level_(level) {
  // The rarest byte, then the rarest at another place (ties: the later
  // place, nearer the end, where a mismatch shows sooner).
  std::size_t first = 0;
  for (std::size_t i = 1; i < needle.size(); ++i) {
    if (RankOf(static_cast<unsigned char>(needle[i]), fold_case) <=
        RankOf(static_cast<unsigned char>(needle[first]), fold_case)) {
      first = i;
    }
  }
  std::size_t second = first;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    if (i == first) continue;
    if (second == first || RankOf(static_cast<unsigned char>(needle[i]), fold_case) <=
                               RankOf(static_cast<unsigned char>(needle[second]), fold_case)) {
      second = i;
    }
  }
  anchor_[0] = AnchorAt(needle, first, fold_case);
  anchor_[1] = AnchorAt(needle, second, fold_case);
  const bool rare = RankOf(anchor_[0].value & ~anchor_[0].mask, fold_case) < kMemchrRank;
  memchr_ = level_ == SimdLevel::Scalar || (anchor_[0].mask == 0 && (rare || needle.size() == 1));
}

bool LiteralFinder::Matches(std::string_view text, uint64_t p) const {
  if (!fold_case_) return std::memcmp(text.data() + p, needle_.data(), needle_.size()) == 0;
  for (std::size_t k = 0; k < needle_.size(); ++k) {
    if (UpperAscii(text[p + k]) != needle_[k]) return false;
  }
  return true;
}

std::optional<uint64_t> LiteralFinder::NextByMemchr(std::string_view text, uint64_t from, uint64_t last) {
  const Anchor& a = anchor_[0];
  const uint64_t end = last + a.index + 1;  // candidates' anchor bytes lie before it
  for (uint64_t at = from + a.index; at < end;) {
    const char* base = text.data();
    uint64_t hit = end;
    if (a.mask == 0) {
      const void* found = std::memchr(base + at, a.value, end - at);
      if (found) hit = static_cast<uint64_t>(static_cast<const char*>(found) - base);
    } else {  // both cases, byte by byte (only without SIMD)
      for (uint64_t k = at; k < end; ++k) {
        if ((static_cast<unsigned char>(base[k]) | a.mask) == a.value) {
          hit = k;
          break;
        }
      }
    }
    if (hit >= end) return std::nullopt;
    const uint64_t p = hit - a.index;
    if (Matches(text, p)) return p;
    at = hit + 1;
  }
  return std::nullopt;
}

std::optional<uint64_t> LiteralFinder::Next(std::string_view text, uint64_t from, uint64_t last) {
  if (from > last) return std::nullopt;
  if (memchr_) return NextByMemchr(text, from, last);
  const AnchorPair pair{anchor_[0], anchor_[1]};
  for (uint64_t p = from; p <= last;) {
    // The positions from p on where both anchors match, a block at a time;
    // the vector loop leaves the last positions (whose blocks would read
    // past the text) to the byte loop.
    const CandidateRun run = level_ == SimdLevel::Avx2 ? FindCandidatesAvx2(text, p, last, pair)
                                                       : FindCandidatesSse2(text, p, last, pair);
    for (uint32_t bits = run.bits; bits != 0; bits &= bits - 1) {
      const uint64_t candidate = run.base + static_cast<uint64_t>(__builtin_ctz(bits));
      if (candidate > last) return std::nullopt;
      if (Matches(text, candidate)) return candidate;
    }
    if (run.next > p) {
      p = run.next;
      continue;
    }
    // The tail: every position, anchors first.
    const char* base = text.data();
    for (; p <= last; ++p) {
      if ((static_cast<unsigned char>(base[p + pair.a.index]) | pair.a.mask) != pair.a.value) continue;
      if ((static_cast<unsigned char>(base[p + pair.b.index]) | pair.b.mask) != pair.b.value) continue;
      if (Matches(text, p)) return p;
    }
  }
  return std::nullopt;
}

}  // namespace vyx
