/*
 * Checks which bytes a special search string matches, compared as position, length and line
 * number. Table rows go through RunCases to Scan, which prepares one string, runs ScanByteByByte
 * over the text and collects the occurrences, once with Jokers that remember earlier tries and
 * once with Jokers that walk, so both modes must give the same hits. Other tests call
 * SpecialPattern::MatchAt directly and pass the line bounds themselves, to vary the order of
 * positions, to count stop checks as a measure of work, or to cut a try short. The last test scans
 * for two strings and raises the stop request from the sink.
 */
#include "text/meta_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "text/line_feeds.h"
#include "text/occurrence_scan.h"

namespace vyx {
namespace {

struct Hit {
  uint64_t position;
  uint64_t length;
  uint64_t line;
  friend bool operator==(const Hit&, const Hit&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it to print the hits of a
// failed comparison.
std::ostream& operator<<(std::ostream& out, const Hit& h) {
  return out << "{" << h.position << "," << h.length << ",line " << h.line << "}";
}

class Collect final : public OccurrenceSink {
 public:
  void Found(const Occurrence& o) override { hits.push_back({o.position, o.length, o.line.line_number}); }
  std::vector<Hit> hits;
};

// Every occurrence of one special string (all on) in text; with
// remember_jokers the Jokers reuse what earlier positions found.
std::vector<Hit> Scan(const std::string& pattern, const std::string& text, bool case_sensitive,
                      const MetaCharacters& meta, bool remember_jokers = true) {
  TextSearch ts;
  ts.special[0] = 1;
  ts.case_sensitive[0] = case_sensitive;
  ts.all[0] = 1;
  // The anchor characters come from the same table the scan gets below, so a case that changes
  // metacharacters is prepared and matched by one set.
  ts.SetText(0, pattern, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
  const PreparedStrings strings = PrepareStrings(ts, 1);
  Collect sink;
  // Value-initialised to false, so slot 0 is the one string scanned.
  PerString<bool> slots{};
  slots[0] = true;
  // The null pointer stands where a stop request would go: these scans run to the end of the text.
  ScanByteByByte({text, &strings, &meta, nullptr, remember_jokers}, slots, sink);
  return sink.hits;
}

// The hits in want must stand in the order the scan reports them, by ascending position, because
// the lists are compared element by element. A null change_meta keeps the default metacharacters.
struct Case {
  const char* name;
  std::string pattern;
  std::string text;
  bool case_sensitive;
  std::vector<Hit> want;
  std::function<void(MetaCharacters&)> change_meta = nullptr;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Built anew for each case, so that a changed metacharacter does not carry over into the next
    // row.
    MetaCharacters meta = DefaultMetaCharacters();
    if (c.change_meta) c.change_meta(meta);
    EXPECT_EQ(Scan(c.pattern, c.text, c.case_sensitive, meta, true), c.want) << c.name << " (Jokers remember)";
    EXPECT_EQ(Scan(c.pattern, c.text, c.case_sensitive, meta, false), c.want) << c.name << " (Jokers walk)";
  }
}

// The $ element takes one byte, whatever it is, that must stand last on its line. So "abc$"
// matches "abc\r" with length 4, fails on "abc\n" because no byte is left for $, and takes the d
// in "abcd\n". In "ab\ncX" the X is the last byte of the text and serves the same way. An anchor
// works only at its own end of the pattern; elsewhere it is a plain character, as in "a^b".
TEST(SpecialPattern, ClassesAndAnchors) {
  RunCases({
      {"^# only at a line start", "^#", "1a\n2b 3\n\n4", true, {{0, 1, 1}, {3, 1, 2}, {9, 1, 4}}},
      {"^ in the middle is plain", "a^b", "a^b ab", true, {{0, 3, 1}}},
      {"$ in the middle is plain", "a$b", "a$b ab", true, {{0, 3, 1}}},
      {"abc$ takes the carriage return", "abc$", "abc\r\nabc\n", true, {{0, 4, 1}}},
      {"with a bare line feed $ needs one more byte", "abc$", "abcd\nabc\n", true, {{0, 4, 1}}},
      {"the end of the text ends the last line", "c$", "ab\ncX", true, {{3, 2, 2}}},
      {"@ letter, # digit", "@#", "a1 B2 31 _4", true, {{0, 2, 1}, {3, 2, 1}}},
      {"% letter or digit", "%%", "a1-_Z", true, {{0, 2, 1}}},
      {"! neither letter nor digit", "!", "a-b1 ", true, {{1, 1, 1}, {4, 1, 1}}},
      {"/ 7-bit, > 8-bit", "/>", "a\xC3\xC3z", true, {{0, 2, 1}}},
      {"? any byte, also a line feed that starts the match", "?b", "ab\nb", true, {{0, 2, 1}, {2, 2, 2}}},
      {"the last byte of a text without a line feed", "#", "ab1", true, {{2, 1, 1}}},
      {"a line that starts with a line feed", "^#", "\n1", true, {{1, 1, 2}}},
  });
}

// A Joker ends at the first place where the next element matches: "x*#" in "xab3cd4" stops at the
// 3 and gives length 4, not 7. It needs such an element, so a pattern that ends in a Joker finds
// nothing. Without case sensitivity the pattern is upper-cased before its metacharacters are read:
// with x as the wildcard, "axc" becomes plain "AXC", which finds axc and AXC but not abc.
TEST(SpecialPattern, JokerEscapeRangesAndCase) {
  RunCases({
      {"a*c within a line", "a*c", "abbbc", true, {{0, 5, 1}}},
      {"a*c not across a line feed", "a*c", "ab\nc", true, {}},
      {"Joker stops at the first match of the next element", "x*#", "xab3cd4", true, {{0, 4, 1}}},
      {"several Jokers count as one", "a**b", "aXb", true, {{0, 3, 1}}},
      {"a Joker last never matches", "a*", "abc", true, {}},
      {"an Escape last never matches", "a\\", "a\\", true, {}},
      {"escaped Joker is plain", "\\*", "a*b", true, {{1, 1, 1}}},
      {"[a-c] not case-sensitive matches B", "[a-c]", "xBy", false, {{1, 1, 1}}},
      {"[a-c] case-sensitive does not match B", "[a-c]", "xBy", true, {}},
      {"classes and an escaped closing bracket in a range", "[#\\]]", "a]1", true, {{1, 1, 1}, {2, 1, 1}}},
      {"a Joker inside a range is any byte", "x[*]", "x\xFF", true, {{0, 2, 1}}},
      {"a hyphen before the closing bracket is plain", "[a-]", "-a", true, {{0, 1, 1}, {1, 1, 1}}},
      {"no closing bracket: plain character", "[ab", "x[ab", true, {{1, 3, 1}}},
      {"a lower-case metacharacter is upper-cased into a plain character",
       "axc", "abc axc AXC", false, {{4, 3, 1}, {8, 3, 1}},
       [](MetaCharacters& m) { m[MetaRole::WildCard] = 'x'; }},
      {"the same metacharacter keeps its role when case matters",
       "axc", "abc axc AXC", true, {{0, 3, 1}, {4, 3, 1}},
       [](MetaCharacters& m) { m[MetaRole::WildCard] = 'x'; }},
      {"a changed Joker; the old one is plain", "a+c*", "abc*", true, {{0, 4, 1}},
       [](MetaCharacters& m) { m[MetaRole::Joker] = '+'; }},
  });
}

// Many tries of one Joker on a line: each start position must end where a
// walk of its own would end, also when an earlier try looked further.
TEST(SpecialPattern, JokersTriedFromManyPositions) {
  // Long enough that thousands of start positions share one line on which the Joker has nothing to
  // find. A Joker may start on a line feed, since that byte belongs to the next line, but it does
  // not run into one, so the b behind "\r\n" stays out of reach for "a*b".
  const std::string long_a = std::string(3000, 'a');
  RunCases({
      {"every start before the one b", "*b", "aaab", true, {{0, 4, 1}, {1, 3, 1}, {2, 2, 1}, {3, 1, 1}}},
      {"no b on a long line", "a*b", long_a + "\r\nb", true, {}},
      {"a long line, then a b on the next one (from its line feed on)", "*b", long_a + "\nab", true,
       {{3000, 3, 2}, {3001, 2, 2}, {3002, 1, 2}}},
      {"each a finds the next b", "a*b", "aab ab aaab", true,
       {{0, 3, 1}, {1, 2, 1}, {4, 2, 1}, {7, 4, 1}, {8, 3, 1}, {9, 2, 1}}},
      {"two Jokers, each taking the first place", "a*b*c", "ab ac abc bc", true, {{0, 5, 1}, {3, 6, 1}, {6, 3, 1}}},
      {"a repeat before the Joker moves its start back and forth", "{0,2}a*b", "aaxaab", true,
       {{0, 6, 1}, {1, 5, 1}, {2, 4, 1}, {3, 3, 1}, {4, 2, 1}, {5, 1, 1}}},
      {"a count pending at the Joker applies to its first try", "{2}*#x", "12x 1x x", true,
       {{0, 3, 1}, {1, 5, 1}, {2, 4, 1}, {3, 3, 1}}},
      {"an end-of-line element after a Joker", "a*$", "xaa\r\nab\r\n", true,
       {{1, 3, 1}, {2, 2, 1}, {5, 3, 2}}},
      {"a range after a Joker", "x*[#y]", "xab1 xy x", true, {{0, 4, 1}, {5, 2, 1}}},
      {"an escaped Joker after a Joker", "a*\\*", "aa*a", true, {{0, 3, 1}, {1, 2, 1}}},
      {"an unclosed repeat after a Joker never matches", "a*{2", "aa{2", true, {}},
      {"a Joker at the pattern start stops at the line end", "*#", "ab\n1", true, {{2, 2, 2}, {3, 1, 2}}},
  });
}

// The bounds of the line of position p as the scan sees them: a line feed
// belongs to the line after it.
std::pair<uint64_t, uint64_t> LineOf(const std::string& text, uint64_t p) {
  // For a line feed at p the line starts at p + 1, which is behind p itself. Otherwise it starts
  // after the nearest earlier line feed; if there is none, rfind gives npos and adding 1 wraps to
  // 0. Position 0 is handled apart because p - 1 would wrap. In the text of the next test,
  // positions 9 (the line feed) and 12 both give start 10.
  const uint64_t start = text[p] == '\n' ? p + 1 : (p == 0 ? 0 : text.rfind('\n', p - 1) + 1);
  return {start, NextLineEnd(text, start)};
}

// A pattern that remembers its Jokers, asked about the positions of a text
// in any order, answers what a walk answers.
TEST(SpecialPattern, RememberedJokersAnswerInAnyOrder) {
  // Holds a carriage return, an empty line, a plain * and lines with several a's and b's, so that
  // a remembered answer can go wrong at a line border as well as within a line.
  const std::string text = "xaab aXb\r\naaab aa\nba a*b\n\naab";
  const MetaCharacters meta = DefaultMetaCharacters();
  std::vector<uint64_t> ascending(text.size());
  for (uint64_t p = 0; p < text.size(); ++p) ascending[p] = p;
  std::vector<uint64_t> descending(ascending.rbegin(), ascending.rend());
  std::vector<uint64_t> shuffled = ascending;
  // The fixed seed gives the same order on every run with the same library, so a failure can be
  // repeated.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const std::string pattern :
       {"a*b", "*b", "{0,2}a*b", "a*b*?", "*$", "?*[b\\*]", "a**a*b", "{1,3}a*b", "{0,9}@b", "{2}?*b"}) {
    TextSearch ts;
    ts.special[0] = 1;
    ts.case_sensitive[0] = 1;
    ts.SetText(0, pattern, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
    const PreparedStrings strings = PrepareStrings(ts, 1);
    // The walking matcher sets the expected answers; the remembering one is measured against it.
    SpecialPattern walk(strings.slots[0], meta, false);
    std::vector<std::optional<uint64_t>> want;
    for (uint64_t p : ascending) {
      const auto [start, end] = LineOf(text, p);
      // Pushed in ascending order, so the index in want is the position; the look-up want[p] below
      // depends on this for all three orders.
      want.push_back(walk.MatchAt(text, p, start, end));
    }
    for (const auto& order : {ascending, descending, shuffled}) {
      // A new matcher for each order starts with nothing remembered, so what one order has learnt
      // cannot hide a mistake in the next.
      SpecialPattern remember(strings.slots[0], meta, true);
      for (uint64_t p : order) {
        const auto [start, end] = LineOf(text, p);
        EXPECT_EQ(remember.MatchAt(text, p, start, end), want[p]) << pattern << " at " << p;
      }
    }
  }
}

// A count takes as many bytes as it may and does not give any back: "{1,5}#5" fails on "12345"
// because the digits element has already taken the 5. The maximum also limits it: "{1,4}@#" in
// "abcdef1" fails at 0, where four letters lead to the e, and matches at 2, where cdef leads to
// the 1. A count of 0 skips its element, so "{0}#a" finds just the a's. The 23-digit count exceeds
// 64 bits and must still act as too large for "123", not wrap to a small number.
TEST(SpecialPattern, RepeatCounts) {
  RunCases({
      {"{2,3}#x", "{2,3}#x", "12x 123x 1x", true, {{0, 3, 1}, {4, 4, 1}, {5, 3, 1}}},
      {"{m-n} is the same as {m,n}", "{2-3}#x", "1x 12x", true, {{3, 3, 1}}},
      {"{2} exactly, greedy", "{2}#", "123", true, {{0, 2, 1}, {1, 2, 1}}},
      {"greedy and never backing off", "{1,5}#5", "12345", true, {}},
      {"{0} matches nothing", "{0}#a", "a1a", true, {{0, 1, 1}, {2, 1, 1}}},
      {"{2,} takes the minimum as maximum", "{2,}@", "abc", true, {{0, 2, 1}, {1, 2, 1}}},
      {"repeat of a range", "{2}[ab]c", "abc bac", true, {{0, 3, 1}, {4, 3, 1}}},
      {"a repeat stops at the line end", "{3}?", "ab\ncd", true, {{2, 3, 2}}},
      {"no closing repeat character: never matches", "{2#", "{2#", true, {}},
      {"anchors inside a repeat are plain", "{2}$", "$$", true, {{0, 2, 1}}},
      {"huge counts stay bounded", "{99999999999999999999999}#", "123", true, {}},
      {"each position takes as much of the run as the count allows", "{1,4}@#", "abcdef1 ab2", true,
       {{2, 5, 1}, {3, 4, 1}, {4, 3, 1}, {5, 2, 1}, {8, 3, 1}, {9, 2, 1}}},
      {"a run ends at the line end; the next line has its own", "{2,9}@", "abc\ndef", true,
       {{0, 3, 1}, {1, 2, 1}, {4, 3, 2}, {5, 2, 2}}},
      {"a count of a range with an escaped member", "{2}[a\\]]x", "a]x ]]x", true, {{0, 3, 1}, {4, 3, 1}}},
      {"case folded in a counted run", "{3}@", "aBc", false, {{0, 3, 1}}},
  });
}

// A scan of the whole line, ascending as the search tries it; stop is the
// pattern's stop check.
std::vector<Hit> ScanLine(const std::string& pattern, const std::string& text, StopCheck stop) {
  const MetaCharacters meta = DefaultMetaCharacters();
  TextSearch ts;
  ts.special[0] = 1;
  ts.case_sensitive[0] = 1;
  ts.SetText(0, pattern, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
  const PreparedStrings strings = PrepareStrings(ts, 1);
  // One matcher serves all positions, so what it learns at one is there for the next. A fresh
  // matcher per position would leave nothing to reuse.
  SpecialPattern special(strings.slots[0], meta, true, std::move(stop));
  std::vector<Hit> hits;
  for (uint64_t p = 0; p < text.size(); ++p) {
    // The bounds 0 and text.size() make the whole text one line, and the line number is fixed at
    // 1, so the texts given here must hold no line feed.
    if (const std::optional<uint64_t> length = special.MatchAt(text, p, 0, text.size())) hits.push_back({p, *length, 1});
  }
  return hits;
}

// A large count on a long line: each position takes what the count learnt
// from the one before instead of walking the run again. The stop check,
// asked once every kStepsPerStopCheck steps, counts the work: a few steps
// per byte, not count times line length.
TEST(SpecialPattern, LargeCountsOnALongLineStayNearLinear) {
  // The x stands at position 100,000. For "{65535}@x" the one start that leads exactly to it is
  // 100,000 - 65,535 = 34,465: earlier starts use up the count and meet another a, later ones run
  // out of letters before the count is met. For "{99999}?*x" starts 0 and 1 match; from 2 on, the
  // count itself takes the x and no other follows.
  const std::string text = std::string(100'000, 'a') + "x" + std::string(100'000, 'a');
  const struct {
    const char* pattern;
    std::vector<Hit> want;
  } cases[] = {
      {"{65535}@x", {{34'465, 65'536, 1}}},
      {"{1000}@x", {{99'000, 1'001, 1}}},
      {"{2,999999}@#", {}},  // every run reaches the line end
      {"x{0,65535}@#", {}},
      {"{99999}?*x", {{0, 100'001, 1}, {1, 100'000, 1}}},
  };
  for (const auto& c : cases) {
    uint64_t checks = 0;
    // The check returns false each time, so it counts without ending a match.
    EXPECT_EQ(ScanLine(c.pattern, text, [&checks] { ++checks; return false; }), c.want) << c.pattern;
    // Without this lower bound a matcher that did not ask its stop check at all would pass the
    // upper bound with a count of 0.
    EXPECT_GE(checks, text.size() / SpecialPattern::kStepsPerStopCheck) << c.pattern << ": one step a position at least";
    // Allows about four steps per byte, some 800,000 in all. Walking 65,535 letters again from
    // each start would take billions.
    EXPECT_LE(checks, 4 * text.size() / SpecialPattern::kStepsPerStopCheck) << c.pattern;
  }
}

// A stop request ends a long try: where the pattern matches, the matcher
// answers "no match" once its stop check says stop, and asks no more.
TEST(SpecialPattern, AStopRequestEndsALongMatch) {
  const std::string text = std::string(100'000, 'a') + "x";
  const MetaCharacters meta = DefaultMetaCharacters();
  // Each position is one where the pattern does match, so "no match" below can come from the stop
  // alone.
  const struct {
    const char* pattern;
    uint64_t position;
    uint64_t length;
  } cases[] = {
      {"{65535}@x", 34'465, 65'536},
      {"a*x", 0, 100'001},
      {"{2}a*x", 0, 100'001},
  };
  for (const auto& c : cases) {
    TextSearch ts;
    ts.special[0] = 1;
    ts.case_sensitive[0] = 1;
    ts.SetText(0, c.pattern, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
    const PreparedStrings strings = PrepareStrings(ts, 1);
    for (const bool remember : {true, false}) {
      // Without a stop check this matcher proves that the match exists in the same mode.
      SpecialPattern free(strings.slots[0], meta, remember);
      EXPECT_EQ(free.MatchAt(text, c.position, 0, text.size()), c.length) << c.pattern;
      int checks = 0;
      SpecialPattern stopped(strings.slots[0], meta, remember, [&checks] { ++checks; return true; });
      EXPECT_EQ(stopped.MatchAt(text, c.position, 0, text.size()), std::nullopt) << c.pattern << " " << remember;
      // Exactly one call shows both that the try was long enough to ask and that it ended at the
      // first yes.
      EXPECT_EQ(checks, 1) << c.pattern << " " << remember;
    }
  }
}

// The scan hands its stop request to the matcher: raised while a position
// is tried (here by the sink, at an occurrence of the first string), it
// ends the second string's long match at that same position.
TEST(SpecialPattern, TheScansStopRequestReachesALongMatch) {
  struct SlotHit {
    std::size_t slot;
    uint64_t position;
    uint64_t length;
    bool operator==(const SlotHit&) const = default;
  };
  class StopAtFirst final : public OccurrenceSink {
   public:
    explicit StopAtFirst(std::atomic<int16_t>& stop) : stop_(stop) {}
    void Found(const Occurrence& o) override {
      hits.push_back({o.slot, o.position, o.length});
      // Raised inside the scan's own call, after the first string has matched at position 0 and
      // before the second string is tried there.
      stop_ = 1;
    }
    std::vector<SlotHit> hits;

   private:
    std::atomic<int16_t>& stop_;
  };
  const MetaCharacters meta = DefaultMetaCharacters();
  TextSearch ts;
  ts.SetText(0, "a", meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
  ts.special[1] = 1;
  ts.all[1] = 1;
  ts.SetText(1, "{65535}@", meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
  const PreparedStrings strings = PrepareStrings(ts, 2);
  // More than 65,535 letters, so without the stop the second string would match at position 0 and
  // add a second hit.
  const std::string text(70'000, 'a');
  PerString<bool> slots{};
  slots[0] = slots[1] = true;
  for (const bool remember : {true, false}) {
    // A fresh flag for each mode; one left raised would stop the second scan before its first hit.
    std::atomic<int16_t> stop{0};
    StopAtFirst sink(stop);
    ScanByteByByte({text, &strings, &meta, &stop, remember}, slots, sink);
    ASSERT_EQ(sink.hits.size(), 1u) << remember;
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((sink.hits[0] == SlotHit{0, 0, 1})) << remember;
  }
}

}  // namespace
}  // namespace vyx
