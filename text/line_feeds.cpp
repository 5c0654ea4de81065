#include "text/line_feeds.h"

#include <cstring>

#include "text/literal_simd.h"

namespace vyx {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kLineFeeds = kOnes * '\n';
constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFULL;
constexpr uint64_t kOnes16 = 0x0001000100010001ULL;

// 0x01 in every byte of the word that is a line feed, 0 elsewhere (exact:
// no carries between bytes).
uint64_t LineFeedFlags(uint64_t word) {
  const uint64_t v = word ^ kLineFeeds;
  const uint64_t zero_high = ~(((v & kLow7) + kLow7) | v | kLow7);
  return zero_high >> 7;
}

}  // namespace

uint64_t CountLineFeeds(std::string_view text, SimdLevel level) {
  if (level == SimdLevel::Avx2) return CountLineFeedsAvx2(text.data(), text.size());
  if (level == SimdLevel::Sse2) return CountLineFeedsSse2(text.data(), text.size());
  const char* p = text.data();
  uint64_t left = text.size();
  uint64_t total = 0;
  // Eight bytes at a time; per-byte sums stay below 256 within a block of
  // 255 words, then they are added up across the word.
  while (left >= 8) {
    uint64_t sums = 0;
    const uint64_t words = left / 8 < 255 ? left / 8 : 255;
    for (uint64_t w = 0; w < words; ++w) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      sums += LineFeedFlags(word);
      p += 8;
    }
    const uint64_t pairs = (sums & kLowBytes) + ((sums >> 8) & kLowBytes);  // four 16-bit sums
    total += (pairs * kOnes16) >> 48;
    left -= words * 8;
  }
  for (; left > 0; --left) total += *p++ == '\n';
  return total;
}

uint64_t NextLineEnd(std::string_view text, uint64_t start) {
  if (start >= text.size()) return text.size();
  const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
  return lf ? static_cast<uint64_t>(static_cast<const char*>(lf) - text.data()) : text.size();
}

const LinePlace& LineCursor::At(uint64_t position) {
  // Another occurrence on the line of the one before: nothing to count.
  if (end_known_ && position < place_.line_end) {
    if (position >= counted_to_) counted_to_ = position + 1;
    return place_;
  }
  if (position >= counted_to_) {
    const std::string_view span = text_.substr(counted_to_, position + 1 - counted_to_);
    const uint64_t feeds = CountLineFeeds(span);
    if (feeds > 0) {
      place_.line_number += feeds;
      const void* last = memrchr(span.data(), '\n', span.size());
      place_.line_start = static_cast<uint64_t>(static_cast<const char*>(last) - text_.data()) + 1;
      end_known_ = false;
    }
    counted_to_ = position + 1;
  }
  if (!end_known_) {
    place_.line_end = NextLineEnd(text_, place_.line_start);
    end_known_ = true;
  }
  return place_;
}

}  // namespace vyx
