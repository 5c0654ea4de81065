/*
 * Scans text in blocks of 16 bytes (SSE2) or 32 bytes (AVX2) for positions where two anchor bytes
 * match, for one needle or for several at once, and counts line feeds with the same block widths.
 * The finders stop at the first block with a hit and return its start, a bit mask of positions and
 * the place to resume. The AVX2 versions pass what is too short for them to the SSE2 versions.
 * Positions too near the end of the text for a 16-byte block are still untested when a finder
 * returns, whereas the counters finish their tail byte by byte.
 */
#include "text/literal_simd.h"

#include <immintrin.h>

namespace vyx {
namespace {

// Blocks are read at from + anchor index; a block may be read while all its
// bytes lie within the text.
uint64_t FarthestIndex(const AnchorPair& pair) { return pair.a.index > pair.b.index ? pair.a.index : pair.b.index; }

}  // namespace

// The processor is queried on the first call; the function-local static keeps the answer, and C++
// makes its initialization happen once even with concurrent callers.
SimdLevel BestSimdLevel() {
  static const SimdLevel level = [] {
    __builtin_cpu_init();
    // Widest first: a processor with AVX2 also reports SSE2, so the reverse order would never
    // yield Avx2.
    if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
    if (__builtin_cpu_supports("sse2")) return SimdLevel::Sse2;
    return SimdLevel::Scalar;
  }();
  return level;
}

// A block that starts at or before last is tested whole, so bits can also name positions beyond
// last. With q = 16 and last = 20, bits 5 to 15 stand for positions 21 to 31, which the user of
// the result has to discard.
CandidateRun FindCandidatesSse2(std::string_view text, uint64_t from, uint64_t last, const AnchorPair& pair) {
  constexpr uint64_t kWidth = 16;
  const char* base = text.data();
  // Both loads of a block must end within the text. With anchor indexes 2 and 5, reach is 21, so
  // in a text of 40 bytes blocks at 0 and 16 are read, but the one at 32 is not, since 32 + 21
  // exceeds 40.
  const uint64_t reach = FarthestIndex(pair) + kWidth;
  const __m128i value_a = _mm_set1_epi8(static_cast<char>(pair.a.value));
  // Bits set in a mask are forced to 1 in the text byte before comparing, so value needs those
  // bits set as well or nothing matches. With mask 0x20 and value 0x6B ('k'), both 'K' (0x4B) and
  // 'k' match; mask 0 compares exactly.
  const __m128i mask_a = _mm_set1_epi8(static_cast<char>(pair.a.mask));
  const __m128i value_b = _mm_set1_epi8(static_cast<char>(pair.b.value));
  const __m128i mask_b = _mm_set1_epi8(static_cast<char>(pair.b.mask));
  uint64_t q = from;
  for (; q <= last && q + reach <= text.size(); q += kWidth) {
    // Each load is shifted by its anchor's index, so byte i of both a and b belongs to the same
    // position q + i and the two results can be ANDed. These addresses have no particular
    // alignment, hence the unaligned loads.
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + q + pair.a.index));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + q + pair.b.index));
    const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, mask_a), value_a),
                                      _mm_cmpeq_epi8(_mm_or_si128(b, mask_b), value_b));
    const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(hit));
    if (bits != 0) return {q, bits, q + kWidth};
  }
  // A next beyond last means the positions from `from` to last were all tested; a next at or below
  // last marks where the untested rest begins.
  return {q, 0, q};
}

// The target attribute enables AVX2 code for this function alone. Calling it on a processor
// without AVX2 ends in an illegal instruction, so the level has to be checked first.
__attribute__((target("avx2"))) CandidateRun FindCandidatesAvx2(std::string_view text, uint64_t from, uint64_t last,
                                                                const AnchorPair& pair) {
  constexpr uint64_t kWidth = 32;
  const char* base = text.data();
  const uint64_t reach = FarthestIndex(pair) + kWidth;
  const __m256i value_a = _mm256_set1_epi8(static_cast<char>(pair.a.value));
  const __m256i mask_a = _mm256_set1_epi8(static_cast<char>(pair.a.mask));
  const __m256i value_b = _mm256_set1_epi8(static_cast<char>(pair.b.value));
  const __m256i mask_b = _mm256_set1_epi8(static_cast<char>(pair.b.mask));
  uint64_t q = from;
  for (; q <= last && q + reach <= text.size(); q += kWidth) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + q + pair.a.index));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + q + pair.b.index));
    const __m256i hit = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, mask_a), value_a),
                                         _mm256_cmpeq_epi8(_mm256_or_si256(b, mask_b), value_b));
    const auto bits = static_cast<uint32_t>(_mm256_movemask_epi8(hit));
    if (bits != 0) return {q, bits, q + kWidth};
  }
  // What is left for a block of half the width.
  if (q <= last) {
    // Here 32 bytes no longer fit, so the SSE2 loop reads at most one block. With 60 bytes,
    // farthest index 5 and q = 32, 32 + 37 is too far but 32 + 21 fits: positions 32 to 47 are
    // tested and next becomes 48.
    const CandidateRun half = FindCandidatesSse2(text, q, last, pair);
    if (half.bits != 0 || half.next > q) return half;
  }
  return {q, 0, q};
}

// set.farthest must be no smaller than any anchor index, because it alone bounds the loads. bits
// needs room for set.count entries, and needle 0 is read without checking count once a block fits.
SetRun FindSetCandidatesSse2(std::string_view text, uint64_t from, uint64_t last, const AnchorSet& set,
                             uint32_t* bits) {
  constexpr uint64_t kWidth = 16;
  const char* base = text.data();
  const uint64_t reach = set.farthest + kWidth;
  auto hit_of = [&](std::size_t k, uint64_t q) {
    const LiteralFinder::Anchor& a = set.first[k];
    const LiteralFinder::Anchor& b = set.second[k];
    const __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + q + a.index));
    const __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + q + b.index));
    const __m128i mask_a = _mm_set1_epi8(static_cast<char>(a.mask));
    const __m128i mask_b = _mm_set1_epi8(static_cast<char>(b.mask));
    const __m128i hit_a = _mm_cmpeq_epi8(_mm_or_si128(ta, mask_a), _mm_set1_epi8(static_cast<char>(a.value)));
    const __m128i hit_b = _mm_cmpeq_epi8(_mm_or_si128(tb, mask_b), _mm_set1_epi8(static_cast<char>(b.value)));
    return _mm_and_si128(hit_a, hit_b);
  };
  for (std::size_t k = 0; k < set.count; ++k) bits[k] = 0;
  uint64_t q = from;
  for (; q <= last && q + reach <= text.size(); q += kWidth) {
    // The needles' hits are first ORed into one vector, so a block without candidates costs a
    // single mask extraction; the per-needle masks are worked out again just for the block that is
    // returned.
    __m128i any = hit_of(0, q);
    for (std::size_t k = 1; k < set.count; ++k) any = _mm_or_si128(any, hit_of(k, q));
    if (_mm_movemask_epi8(any) == 0) continue;
    for (std::size_t k = 0; k < set.count; ++k) bits[k] = static_cast<uint32_t>(_mm_movemask_epi8(hit_of(k, q)));
    return {q, q + kWidth};
  }
  return {q, q};
}

__attribute__((target("avx2"))) SetRun FindSetCandidatesAvx2(std::string_view text, uint64_t from, uint64_t last,
                                                             const AnchorSet& set, uint32_t* bits) {
  constexpr uint64_t kWidth = 32;
  constexpr std::size_t kMax = 8;
  const char* base = text.data();
  const uint64_t reach = set.farthest + kWidth;
  const std::size_t count = set.count < kMax ? set.count : kMax;
  // The comparison values, made once per call.
  __m256i value_a[kMax], mask_a[kMax], value_b[kMax], mask_b[kMax];
  for (std::size_t k = 0; k < count; ++k) {
    value_a[k] = _mm256_set1_epi8(static_cast<char>(set.first[k].value));
    mask_a[k] = _mm256_set1_epi8(static_cast<char>(set.first[k].mask));
    value_b[k] = _mm256_set1_epi8(static_cast<char>(set.second[k].value));
    mask_b[k] = _mm256_set1_epi8(static_cast<char>(set.second[k].mask));
  }
#define VYX_SET_HIT(k, q)                                                                                     \
  _mm256_and_si256(                                                                                                \
      _mm256_cmpeq_epi8(                                                                                           \
          _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + (q) + set.first[k].index)),  \
                          mask_a[k]),                                                                              \
          value_a[k]),                                                                                             \
      _mm256_cmpeq_epi8(                                                                                           \
          _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + (q) + set.second[k].index)), \
                          mask_b[k]),                                                                              \
          value_b[k]))
// The same without the case masks, when no anchor has one.
#define VYX_SET_HIT_EXACT(k, q)                                                                                      \
  _mm256_and_si256(                                                                                                \
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + (q) + set.first[k].index)),     \
                        value_a[k]),                                                                               \
      _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + (q) + set.second[k].index)),    \
                        value_b[k]))
  // ORing with a zero mask changes nothing, so both loops find the same hits and the exact one
  // saves two ORs per needle and block. A single nonzero mask sends the whole set through the
  // masked loop.
  bool exact = true;
  for (std::size_t k = 0; k < count; ++k) exact = exact && set.first[k].mask == 0 && set.second[k].mask == 0;
  for (std::size_t k = 0; k < count; ++k) bits[k] = 0;
  uint64_t q = from;
  if (exact) {
    for (; q <= last && q + reach <= text.size(); q += kWidth) {
      __m256i any = VYX_SET_HIT_EXACT(0, q);
      for (std::size_t k = 1; k < count; ++k) any = _mm256_or_si256(any, VYX_SET_HIT_EXACT(k, q));
      if (_mm256_testz_si256(any, any)) continue;
      for (std::size_t k = 0; k < count; ++k) bits[k] = static_cast<uint32_t>(_mm256_movemask_epi8(VYX_SET_HIT(k, q)));
      return {q, q + kWidth};
    }
  } else {
    for (; q <= last && q + reach <= text.size(); q += kWidth) {
      __m256i any = VYX_SET_HIT(0, q);
      for (std::size_t k = 1; k < count; ++k) any = _mm256_or_si256(any, VYX_SET_HIT(k, q));
      if (_mm256_testz_si256(any, any)) continue;
      for (std::size_t k = 0; k < count; ++k) bits[k] = static_cast<uint32_t>(_mm256_movemask_epi8(VYX_SET_HIT(k, q)));
      return {q, q + kWidth};
    }
  }
#undef VYX_SET_HIT_EXACT
#undef VYX_SET_HIT
  // What is left for a block of half the width.
  if (q <= last) return FindSetCandidatesSse2(text, q, last, set, bits);
  return {q, q};
}

uint64_t CountLineFeedsSse2(const char* data, uint64_t size) {
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  uint64_t total = 0;
  uint64_t i = 0;
  while (i + 16 <= size) {
    // Per-byte counts stay below 256 within 255 blocks; then they are summed.
    __m128i counts = zero;
    // For 5000 bytes the rounds take 255 and then 57 blocks, and the last 8 bytes go to the scalar
    // loop. A 256th block could wrap a byte count to 0.
    const uint64_t blocks = (size - i) / 16 < 255 ? (size - i) / 16 : 255;
    for (uint64_t k = 0; k < blocks; ++k, i += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      // An equal byte compares to 0xFF, which is -1, so subtracting it adds one to that byte's
      // count.
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, feed));
    }
    // The sum of absolute differences from zero adds up each group of eight byte counts, leaving
    // one total in each 64-bit half.
    const __m128i sums = _mm_sad_epu8(counts, zero);
    total += static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
             static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
  for (; i < size; ++i) total += data[i] == '\n';
  return total;
}

__attribute__((target("avx2"))) uint64_t CountLineFeedsAvx2(const char* data, uint64_t size) {
  const __m256i feed = _mm256_set1_epi8('\n');
  const __m256i zero = _mm256_setzero_si256();
  uint64_t total = 0;
  uint64_t i = 0;
  while (i + 32 <= size) {
    __m256i counts = zero;
    // The limit stays at 255 despite the wider block, because each byte lane still gains at most
    // one per block.
    const uint64_t blocks = (size - i) / 32 < 255 ? (size - i) / 32 : 255;
    for (uint64_t k = 0; k < blocks; ++k, i += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
      counts = _mm256_sub_epi8(counts, _mm256_cmpeq_epi8(v, feed));
    }
    const __m256i sums = _mm256_sad_epu8(counts, zero);
    total += static_cast<uint64_t>(_mm256_extract_epi64(sums, 0)) + static_cast<uint64_t>(_mm256_extract_epi64(sums, 1)) +
             static_cast<uint64_t>(_mm256_extract_epi64(sums, 2)) + static_cast<uint64_t>(_mm256_extract_epi64(sums, 3));
  }
  // Fewer than 32 bytes remain: of 90 bytes, 64 are counted above, 16 in one SSE2 block and 10
  // singly.
  return total + CountLineFeedsSse2(data + i, size - i);
}

}  // namespace vyx
