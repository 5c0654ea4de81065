// Matching a special-character string (a pattern written with the
// metacharacters) at one position of a text. Elements, with the default
// characters:
//   *      any run of bytes up to the first place where the next element
//          matches, never past the line's end (several in a row count as one)
//   ?      any byte          #  a digit        @  a letter
//   %      letter or digit   !  neither        /  a byte 0-127   >  128-255
//   ^      first character only: the match starts at a line start
//   $      last character only: the match ends with the byte before the
//          line feed (normally the carriage return, which it includes)
//   [...]  one byte that matches a member: a plain character, a class, or
//          a span "a-z" (the "-" is always a hyphen)
//   {m,n}  the following element matched m to n times, greedily ({m-n}
//          too; {m} exactly m times)
//   \      the next pattern character is plain
// Anything else is a plain character. An element matches only bytes before
// the end of the line the match started in, so a match never spans a line
// feed (it may start on one: that byte belongs to the next line). A pattern
// ending in a Joker or an Escape never matches. A Joker takes the first
// place where the element after it matches and never backs off, so the
// place found from one position serves every later try that starts the
// Joker before it. A count applied to an element likewise takes its bytes
// from the run of matching bytes found from an earlier position, so a scan
// of a long line with a large count stays near linear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/metacharacters.h"
#include "text/prepared_strings.h"

namespace vyx {

// Asked now and then while the pattern is matched; true ends the match that
// runs (it then answers "no match").
using StopCheck = std::function<bool()>;

class SpecialPattern {
 public:
  // The matcher asks its stop check once every kStepsPerStopCheck steps (a
  // step: one try at a position, one byte a Joker or a count looks at).
  static constexpr uint64_t kStepsPerStopCheck = 4096;

  // s and meta must outlive the pattern. With remember_jokers, Jokers and
  // counts reuse what earlier tries found on the same line (below); without,
  // every Joker and count walks its line byte by byte (the reference). stop
  // may be empty (never stop).
  SpecialPattern(const PreparedString& s, const MetaCharacters& meta, bool remember_jokers = true,
                 StopCheck stop = {});

  // The number of bytes matched when the pattern matches at position p of
  // text, else nullopt (also when the stop check ended the try). line_start
  // and line_end are the bounds of the line of p as the scan sees it
  // (line_end: its line feed, or text.size()).
  std::optional<uint64_t> MatchAt(std::string_view text, uint64_t p, uint64_t line_start, uint64_t line_end);

  // The text was changed in place (a replacement): forget what the Jokers
  // remembered about it.
  void TextChanged();

  // What a Joker learnt about the element after it, on the line that ends
  // at `limit`: the element matches at none of the positions [lo, hi), and
  // at hi it matches (or hi is limit). A Joker tried from any position in
  // [lo, hi] stops at hi without looking at the bytes again, which keeps a
  // scan of a long line near linear.
  struct JokerMemo {
    bool known = false;
    uint64_t limit = 0;
    uint64_t lo = 0;
    uint64_t hi = 0;
  };

  // What a count learnt about the element it repeats, on the line that
  // ends at `limit`: each byte in [lo, hi) matches the element on its own;
  // closed: the byte at hi does not (or hi is limit). A count applied from
  // any position in [lo, hi] reads what it takes from here and looks only
  // at bytes past hi.
  struct RunMemo {
    bool known = false;
    bool closed = false;
    uint64_t limit = 0;
    uint64_t lo = 0;
    uint64_t hi = 0;
  };

  // The steps taken so far and the check asked between them.
  struct Progress {
    StopCheck stop;
    uint64_t steps = 0;
  };

 private:
  const PreparedString& s_;
  const MetaCharacters& meta_;
  // For each StartBracket and StartRepeat character: the index of its
  // closing character, or kNoClosing.
  std::vector<std::size_t> closing_;
  static constexpr std::size_t kNoClosing = static_cast<std::size_t>(-1);
  bool remember_jokers_;
  // Per pattern index of an element that follows a Joker.
  std::vector<JokerMemo> memo_;
  // Per pattern index of an element a count applies to.
  std::vector<RunMemo> runs_;
  Progress progress_;
  // The text the memo describes.
  const char* memo_text_ = nullptr;
  uint64_t memo_size_ = 0;
};

}  // namespace vyx
