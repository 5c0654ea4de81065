/*
 * Checks CountLineFeeds and LineCursor against plain byte-by-byte answers. Each text is counted
 * whole, from shifted starts and in short pieces at each vector level, then walked by one cursor
 * that is asked for rising positions. The expected values come from std::count and NaivePlace, so
 * the random texts need no stored results.
 */
#include "text/line_feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vyx {
namespace {

// A line feed counts as passed at its own position: in "ab\ncd", position 2 gives line_start 3,
// line_end 5 and a line number one higher than position 1.
LinePlace NaivePlace(std::string_view text, uint64_t p) {
  LinePlace place;
  for (uint64_t i = 0; i <= p; ++i) {
    if (text[i] == '\n') {
      ++place.line_number;
      place.line_start = i + 1;
    }
  }
  place.line_end = place.line_start;
  while (place.line_end < text.size() && text[place.line_end] != '\n') ++place.line_end;
  return place;
}

TEST(LineFeeds, CountAndCursorAgreeWithAByteWalk) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The fixed seed repeats the same texts and cursor steps on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(7);
  auto random_text = [&](std::size_t size, int feed_percent) {
    std::string text(size, 'x');
    for (char& c : text) {
      const int roll = static_cast<int>(rng() % 100);
      // The random byte can be a line feed too, so the expected share lies slightly above
      // feed_percent.
      c = roll < feed_percent ? '\n' : static_cast<char>(rng() % 256);
    }
    return text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"no line feed", "abcdefghijklmnopq"},
      {"only line feeds, longer than one counting block", std::string(2040 * 3 + 5, '\n')},
      {"bytes next to a line feed in value", "\x0B\x09\x8A\x0A\x0A\xFF\x0A"},
      {"random, sparse", random_text(9000, 2)},
      {"random, dense", random_text(5001, 60)},
      {"only line feeds, past 255 vector blocks of either width", std::string(255 * 32 * 2 + 77, '\n')},
  };
  std::vector<SimdLevel> levels = {SimdLevel::Scalar, SimdLevel::Sse2};
  // AVX2 instructions would fault on a processor that lacks them.
  if (BestSimdLevel() == SimdLevel::Avx2) levels.push_back(SimdLevel::Avx2);
  for (const Case& c : cases) {
    const std::string_view text = c.text;
    for (const SimdLevel level : levels) {
      const int l = static_cast<int>(level);
      EXPECT_EQ(CountLineFeeds(text, level), static_cast<uint64_t>(std::count(text.begin(), text.end(), '\n')))
          << c.name << " level " << l;
      // Every suffix start and some lengths, so that unaligned heads and
      // short tails of every vector width are counted.
      for (std::size_t from = 0; from < std::min<std::size_t>(text.size(), 33); ++from) {
        const std::string_view tail = text.substr(from);
        EXPECT_EQ(CountLineFeeds(tail, level), static_cast<uint64_t>(std::count(tail.begin(), tail.end(), '\n')))
            << c.name << " from " << from << " level " << l;
        // Pieces end at offset 70 at the latest; from 32 leaves at most 38 bytes.
        const std::string_view piece = tail.substr(0, std::min<std::size_t>(tail.size(), 70 - from));
        EXPECT_EQ(CountLineFeeds(piece, level), static_cast<uint64_t>(std::count(piece.begin(), piece.end(), '\n')))
            << c.name << " piece from " << from << " level " << l;
      }
    }
    LineCursor cursor(text);
    // Steps of 1 to 97 bytes can jump over several lines at once; the empty text takes no step.
    for (uint64_t p = 0; p < text.size(); p += 1 + rng() % 97) {
      const LinePlace want = NaivePlace(text, p);
      const LinePlace& got = cursor.At(p);
      ASSERT_EQ(got.line_number, want.line_number) << c.name << " at " << p;
      ASSERT_EQ(got.line_start, want.line_start) << c.name << " at " << p;
      ASSERT_EQ(got.line_end, want.line_end) << c.name << " at " << p;
      // The same position again (two strings found at one place).
      ASSERT_EQ(cursor.At(p).line_number, want.line_number) << c.name << " again at " << p;
    }
  }
}

}  // namespace
}  // namespace vyx
