// Replacing an occurrence in a file's text while it is scanned. The text
// lies at the END of its buffer; the room in front of it is what a longer
// replacement grows into. A replacement moves only the bytes before the
// occurrence (and the text's start with them): the bytes after it stay
// where they are, so every position behind the occurrence moves by the
// growth (replacement length minus matched length).
//
// So that many replacements do not move the same bytes again and again,
// the finished beginning of the text (the bytes the scan has left behind
// for good) can be set apart at the buffer's beginning (FreezeBefore): a
// replacement then moves only the bytes between that beginning and the
// occurrence. JoinText puts the beginning back in front of the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/text_search.h"
#include "results/line_window_text.h"

namespace vyx {

// A text that ends with its buffer and begins `start` bytes into it. Its
// first `frozen` bytes are kept at the buffer's beginning instead.
struct BufferText {
  std::span<char> buffer;
  std::size_t start = 0;
  std::size_t frozen = 0;

  // The text from its start to the buffer's end; its first `frozen` bytes
  // are not the text's (shown() reads them where they are).
  std::string_view text() const { return {buffer.data() + start, buffer.size() - start}; }
  SplitText shown() const { return {{buffer.data(), frozen}, text()}; }
};

enum class ReplaceResult {
  Replaced,
  LowerBound,  // the text would have to begin before the buffer: no room in front
  UpperBound,  // the occurrence would lie behind the buffer's last byte
};

// Replaces the matched_length bytes at `position` (from the text's start)
// by `replacement`: the bytes before the occurrence (those behind the
// frozen beginning) move by matched_length - replacement.size() (the areas
// may overlap) and the replacement is copied behind them. On a bound result
// nothing changes. The occurrence lies within the text, behind the frozen
// beginning.
ReplaceResult ReplaceInMemory(BufferText& text, uint64_t position, uint64_t matched_length,
                              std::string_view replacement);

// Sets the text's bytes before `upto` apart as its finished beginning (no
// later replacement lies before upto). Each byte is moved there once.
void FreezeBefore(BufferText& text, uint64_t upto);

// Puts the frozen beginning back in front of the rest of the text and
// returns the whole text.
std::string_view JoinText(BufferText& text);

// Shows the message of a bound result for the file `file_name` (nothing
// for Replaced).
void ShowBoundError(ReplaceResult result, const std::string& file_name);

// The bytes that replace string i: the byte form of a hex replacement,
// else the replacement as typed (never a pattern). Empty when string i has
// no replacement.
std::string_view ReplacementBytes(const TextSearch& strings, std::size_t i);

// The end (line feed, or the text's size) of the line that starts at
// line_start, in `text` after the occurrence at position was replaced:
// the old end moved by the growth when the occurrence lay inside the line
// and the replacement holds no line feed, else found again from position
// (the line holds no line feed before it; text is read only from there on).
uint64_t LineEndAfterReplacement(std::string_view text, uint64_t line_start, uint64_t old_line_end,
                                 uint64_t position, uint64_t matched_length, uint64_t replacement_length);

}  // namespace vyx
