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
// ending in a Joker or an Escape never matches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/metacharacters.h"
#include "text/prepared_strings.h"

namespace vyx {

class SpecialPattern {
 public:
  // s and meta must outlive the pattern.
  SpecialPattern(const PreparedString& s, const MetaCharacters& meta);

  // The number of bytes matched when the pattern matches at position p of
  // text, else nullopt. line_start and line_end are the bounds of the line
  // of p as the scan sees it (line_end: its line feed, or text.size()).
  std::optional<uint64_t> MatchAt(std::string_view text, uint64_t p, uint64_t line_start,
                                  uint64_t line_end) const;

 private:
  const PreparedString& s_;
  const MetaCharacters& meta_;
  // For each StartBracket and StartRepeat character: the index of its
  // closing character, or kNoClosing.
  std::vector<std::size_t> closing_;
  static constexpr std::size_t kNoClosing = static_cast<std::size_t>(-1);
};

}  // namespace vyx
