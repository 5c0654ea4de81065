#include "text/literal_finder.h"

#include <cstring>

#include "search/ascii_upper.h"

namespace vyx {
namespace {

// A rough rank of how often a byte turns up in files (higher is more
// common): text letters, blanks and the bytes that fill binary files rank
// high, punctuation and control characters low.
int Commonness(unsigned char c) {
  static constexpr std::string_view kFrequentLower = "etaoinsrhldcu";
  if (c == ' ') return 255;
  if (c == 0 || c == 0xFF) return 190;
  if (c >= 'a' && c <= 'z') return kFrequentLower.find(static_cast<char>(c)) != std::string_view::npos ? 220 : 160;
  if (c >= 'A' && c <= 'Z') return 120;
  if (c >= '0' && c <= '9') return 130;
  if (c == '\n' || c == '\r' || c == '\t') return 150;
  if (std::string_view(".,;:()_-=/\"'*#<>{}").find(static_cast<char>(c)) != std::string_view::npos) return 100;
  if (c >= 0x21 && c < 0x7F) return 60;
  if (c >= 0x80) return 50;
  return 30;
}

}  // namespace

LiteralFinder::LiteralFinder(std::string_view needle, bool fold_case) : needle_(needle), fold_case_(fold_case) {
  int best = 1 << 30;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(needle[i]);
    const bool letter = fold_case && c >= 'A' && c <= 'Z';
    const int score = letter ? Commonness(c) + Commonness(static_cast<unsigned char>(c + 32)) : Commonness(c);
    if (score < best) {
      best = score;
      rare_index_ = i;
    }
  }
  const unsigned char rare = static_cast<unsigned char>(needle[rare_index_]);
  rare_[0] = rare;
  if (fold_case && rare >= 'A' && rare <= 'Z') {
    rare_[1] = static_cast<unsigned char>(rare + 32);
    rare_forms_ = 2;
  }
}

bool LiteralFinder::Matches(std::string_view text, uint64_t p) const {
  if (!fold_case_) return std::memcmp(text.data() + p, needle_.data(), needle_.size()) == 0;
  for (std::size_t k = 0; k < needle_.size(); ++k) {
    if (UpperAscii(text[p + k]) != needle_[k]) return false;
  }
  return true;
}

uint64_t LiteralFinder::FindRare(std::string_view text, uint64_t from, uint64_t end) {
  uint64_t first = end;
  for (int f = 0; f < rare_forms_; ++f) {
    if (!hit_valid_[f] || hit_[f] < from) {
      const void* hit = from < end ? std::memchr(text.data() + from, rare_[f], end - from) : nullptr;
      hit_[f] = hit ? static_cast<uint64_t>(static_cast<const char*>(hit) - text.data()) : end;
      hit_valid_[f] = true;
    }
    if (hit_[f] < first) first = hit_[f];
  }
  return first;
}

std::optional<uint64_t> LiteralFinder::Next(std::string_view text, uint64_t from, uint64_t last) {
  const uint64_t end = last + rare_index_ + 1;  // candidates' rare bytes lie before it
  for (uint64_t at = from + rare_index_; at < end;) {
    const uint64_t hit = FindRare(text, at, end);
    if (hit >= end) return std::nullopt;
    const uint64_t p = hit - rare_index_;
    if (Matches(text, p)) return p;
    at = hit + 1;
  }
  return std::nullopt;
}

}  // namespace vyx
