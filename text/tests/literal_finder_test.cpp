// The literal finder and the set of several needles at every vector level
// against trying every position: random texts and needles (letters in both
// cases, line feeds, bytes above 127), matches at the text's first and last
// positions and across the edges of the vector blocks, case folded or
// exact.
#include "text/literal_finder.h"

#include <gtest/gtest.h>

#include "text/literal_set.h"
#include "text/regex_program.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/ascii_upper.h"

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

// Every position of each needle of a set, as the set's candidates give
// them after the full comparison.
std::vector<std::vector<uint64_t>> SetPositions(std::string_view text, const std::vector<LiteralSet::Needle>& needles,
                                                SimdLevel level) {
  std::vector<std::vector<uint64_t>> out(needles.size());
  const LiteralSet set(needles, level);
  uint64_t last = 0;
  bool any = false;
  for (const LiteralSet::Needle& n : needles) {
    if (n.bytes.size() > text.size()) continue;
    last = std::max<uint64_t>(last, text.size() - n.bytes.size());
    any = true;
  }
  if (!any) return out;
  const uint32_t active = (1u << needles.size()) - 1;
  LiteralSet::Candidates block;
  for (uint64_t p = 0, next = 0; p <= last; p = next) {
    if (!set.NextBlock(text, p, last, active, block, next)) break;
    EXPECT_GT(next, p);
    for (std::size_t k = 0; k < needles.size(); ++k) {
      for (uint32_t bits = block.bits[k]; bits != 0; bits &= bits - 1) {
        const uint64_t at = block.base + static_cast<uint64_t>(__builtin_ctz(bits));
        if (at + needles[k].bytes.size() <= text.size() && set.Matches(k, text, at)) out[k].push_back(at);
      }
    }
  }
  return out;
}

TEST(LiteralSet, RandomNeedlesGiveEveryPositionAtEveryLevel) {
  std::mt19937 rng(20261218);
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  constexpr std::string_view kBytes = "aAbBzZeE\n\r {_\xE9\xC9";
  for (int round = 0; round < 3000; ++round) {
    std::string text(static_cast<std::size_t>(between(0, round % 10 == 0 ? 400 : 90)), ' ');
    for (char& c : text) c = between(0, 20) == 0 ? static_cast<char>(between(0, 255)) : kBytes[between(0, 15)];
    const int count = between(2, 5);
    std::vector<std::string> bytes;
    std::vector<LiteralSet::Needle> needles;
    for (int k = 0; k < count; ++k) {
      std::string needle(static_cast<std::size_t>(between(1, 7)), ' ');
      for (char& c : needle) c = kBytes[between(0, 15)];
      // Often a needle that shares the first bytes of the one before.
      if (k > 0 && between(0, 2) == 0) needle = bytes.back().substr(0, 1 + bytes.back().size() / 2) + needle;
      const bool fold = between(0, 1) == 1;
      if (fold) needle = UpperAscii(needle);
      bytes.push_back(needle);
      needles.push_back({{}, fold});
    }
    for (int k = 0; k < count; ++k) needles[k].bytes = bytes[k];
    // Plant each needle once in mixed case.
    for (const std::string& needle : bytes) {
      if (needle.size() > text.size()) continue;
      const auto at = static_cast<std::size_t>(between(0, int(text.size() - needle.size())));
      for (std::size_t i = 0; i < needle.size(); ++i) {
        const char c = needle[i];
        text[at + i] = between(0, 1) && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
      }
    }
    std::vector<std::vector<uint64_t>> want;
    for (const LiteralSet::Needle& n : needles) want.push_back(EveryPosition(text, n.bytes, n.fold_case));
    for (const SimdLevel level : Levels()) {
      ASSERT_EQ(SetPositions(text, needles, level), want) << "round " << round << " level "
                                                           << static_cast<int>(level) << " text size " << text.size();
    }
  }
}

// Several needles of a set, each placed at every offset of a text a few
// blocks long: needles sharing a prefix, in mixed case, of one byte, and
// one longer than the rest (its last positions end before the others').
TEST(LiteralSet, NeedlesAtEveryOffsetAroundBlockEdges) {
  struct Case {
    const char* name;
    std::vector<std::string> needles;
    bool fold;
  };
  const Case cases[] = {
      {"sharing a prefix", {"static", "stat", "statistic"}, false},
      {"mixed case folded", {"PM_RESUME", "PM_SUSPEND", "Q"}, true},
      {"exact case", {"ERR_SYS", "err_sys", "LINK_REQ_RST"}, false},
      {"one byte and long", {"Z", "zebra_crossing_long_needle_of_forty_bytes"}, false},
  };
  const std::string filler(90, 'e');
  for (const Case& c : cases) {
    for (std::size_t placed = 0; placed < c.needles.size(); ++placed) {
      const std::string& needle = c.needles[placed];
      for (std::size_t at = 0; at + needle.size() <= filler.size(); ++at) {
        std::string text = filler;
        text.replace(at, needle.size(), needle);
        std::vector<std::string> wanted;
        std::vector<LiteralSet::Needle> needles;
        for (const std::string& n : c.needles) wanted.push_back(c.fold ? UpperAscii(n) : n);
        for (const std::string& n : wanted) needles.push_back({n, c.fold});
        std::vector<std::vector<uint64_t>> want;
        for (const std::string& n : wanted) want.push_back(EveryPosition(text, n, c.fold));
        for (const SimdLevel level : Levels()) {
          ASSERT_EQ(SetPositions(text, needles, level), want)
              << c.name << ": " << needle << " at " << at << " level " << static_cast<int>(level);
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

// The run of bytes a regular expression's every match holds, which the
// literal finder looks for before the expression runs: what may be absent
// or repeated is left out, and whatever cannot be read for certain gives no
// run at all (a wrong run would hide lines that match).
TEST(RequiredLiteral, TakesOnlyBytesEveryMatchHolds) {
  const struct {
    const char* expression;
    RegexOptions options;
    const char* literal;
  } cases[] = {
      {"[A-Z]+_RESUME", {}, "_RESUME"},
      {"colou?r", {}, "colo"},
      {"ab*c", {}, "a"},
      {"ab+c", {}, "ab"},
      {"abc{0,2}d", {}, "ab"},
      {"abc{2}d", {}, "abc"},
      {"x{abc", {}, "x{abc"},
      {"foo\\.bar\\s", {}, "foo.bar"},
      {"\\w{5}\\s+\\w{5}", {}, ""},
      {"(ab|cd)efg", {}, "efg"},
      {"ab|cd", {}, ""},
      {"(?i)resume", {}, ""},
      {"(?:x|y)long_one", {}, "long_one"},
      {"[]x]abc[^]]", {}, "abc"},
      {"\\x41BC", {}, ""},
      {"\\QA.B\\E", {}, ""},
      {"(*UTF)abc", {}, ""},
      {"Resume", {.caseless = true}, "RESUME"},
      {"caf\xc3\xa9s", {}, "caf\xc3\xa9s"},
      {"caf\xc3\xa9?", {.utf8 = true}, "caf"},
      {"dusk", {.caseless = true, .utf8 = true}, "DU"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequiredLiteral(c.expression, c.options), c.literal) << c.expression;
  }
}

}  // namespace
}  // namespace vyx
