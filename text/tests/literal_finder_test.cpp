// The literal finder at every vector level against trying every position:
// random texts and needles (letters in both cases, line feeds, bytes above
// 127), matches at the text's first and last positions and across the
// edges of the vector blocks, case folded or exact.
#include "text/literal_finder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/ascii_upper.h"

namespace vyx {
namespace {

std::vector<SimdLevel> Levels() {
  std::vector<SimdLevel> levels = {SimdLevel::Scalar, SimdLevel::Sse2};
  if (BestSimdLevel() == SimdLevel::Avx2) levels.push_back(SimdLevel::Avx2);
  return levels;
}

// Every position where the needle matches, by trying each one.
std::vector<uint64_t> EveryPosition(std::string_view text, std::string_view needle, bool fold) {
  std::vector<uint64_t> out;
  for (uint64_t p = 0; p + needle.size() <= text.size(); ++p) {
    bool match = true;
    for (std::size_t k = 0; k < needle.size() && match; ++k) {
      match = (fold ? UpperAscii(text[p + k]) : text[p + k]) == needle[k];
    }
    if (match) out.push_back(p);
  }
  return out;
}

std::vector<uint64_t> FinderPositions(std::string_view text, std::string_view needle, bool fold, SimdLevel level) {
  std::vector<uint64_t> out;
  if (needle.size() > text.size()) return out;
  LiteralFinder finder(needle, fold, level);
  const uint64_t last = text.size() - needle.size();
  for (uint64_t from = 0; from <= last;) {
    const auto p = finder.Next(text, from, last);
    if (!p) break;
    out.push_back(*p);
    from = *p + 1;
  }
  return out;
}

std::string Describe(std::string_view text, std::string_view needle, bool fold, SimdLevel level) {
  return "needle \"" + std::string(needle) + "\" fold " + std::to_string(fold) + " level " +
         std::to_string(static_cast<int>(level)) + " text size " + std::to_string(text.size());
}

TEST(LiteralFinder, RandomTextsGiveEveryPositionAtEveryLevel) {
  std::mt19937 rng(20261215);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  constexpr std::string_view kBytes = "aAbBzZeE\n\r {_\xE9\xC9";
  for (int round = 0; round < 4000; ++round) {
    std::string text(static_cast<std::size_t>(between(0, round % 10 == 0 ? 700 : 90)), ' ');
    for (char& c : text) c = between(0, 20) == 0 ? static_cast<char>(between(0, 255)) : kBytes[between(0, 15)];
    std::string needle(static_cast<std::size_t>(between(1, 9)), ' ');
    for (char& c : needle) c = kBytes[between(0, 15)];
    // Plant the needle at the ends and at a random place, in mixed case.
    if (!text.empty() && needle.size() <= text.size()) {
      const std::size_t places[] = {0, text.size() - needle.size(),
                                    static_cast<std::size_t>(between(0, int(text.size() - needle.size())))};
      for (std::size_t at : places) {
        if (between(0, 2) == 0) continue;
        for (std::size_t k = 0; k < needle.size(); ++k) {
          const char c = needle[k];
          text[at + k] = between(0, 1) && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        }
      }
    }
    const bool fold = between(0, 1) == 1;
    if (fold) needle = UpperAscii(needle);
    const std::vector<uint64_t> want = EveryPosition(text, needle, fold);
    for (const SimdLevel level : Levels()) {
      ASSERT_EQ(FinderPositions(text, needle, fold, level), want) << Describe(text, needle, fold, level);
    }
  }
}

// One match placed at every offset of a text a few vector blocks long:
// matches whose anchors straddle a block edge, and at the very end, where
// the vector loop hands over to the byte loop.
TEST(LiteralFinder, MatchAtEveryOffsetAroundBlockEdges) {
  const std::string filler(100, 'e');  // a common byte: the anchors are the needle's rarer ones
  for (const std::string needle : {"QZ", "inCLUDE", "eeq", "Z", "ze_{"}) {
    for (const bool fold : {false, true}) {
      const std::string wanted = fold ? UpperAscii(needle) : needle;
      for (std::size_t at = 0; at + needle.size() <= filler.size(); ++at) {
        std::string text = filler;
        text.replace(at, needle.size(), needle);
        const std::vector<uint64_t> want = EveryPosition(text, wanted, fold);
        for (const SimdLevel level : Levels()) {
          ASSERT_EQ(FinderPositions(text, wanted, fold, level), want)
              << Describe(text, wanted, fold, level) << " at " << at;
        }
      }
    }
  }
}

TEST(LiteralFinder, AnchorsAreTheRarestBytes) {
  // "include": u and l are the least common of its letters.
  const LiteralFinder include("include", false);
  EXPECT_EQ(std::string(1, "include"[include.rare_index()]) + "include"[include.second_index()], "ul");
  // A rare byte alone is looked for with memchr; a common one is not.
  EXPECT_TRUE(LiteralFinder("aQb", false).uses_memchr());
  EXPECT_FALSE(LiteralFinder("etna", false).uses_memchr());
  // A letter whose case does not matter is compared in both cases at once.
  EXPECT_FALSE(LiteralFinder("QUOKKA", true).uses_memchr());
}

}  // namespace
}  // namespace vyx
