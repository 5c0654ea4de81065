// The scans of one file's text: they find where the text strings occur and
// hand each occurrence, with its line, to a sink. Two scans give exactly the
// same occurrences:
//  - ScanByteByByte tries every position in order, each active string in
//    ascending slot order at every position. It handles every kind of
//    string and is the reference for the other. Its special strings may
//    let their Jokers and counts remember what earlier positions found on
//    the line (remember_jokers), which gives the same occurrences.
//  - ScanLiteral finds one plain or hex string with memchr on its rarest
//    byte and counts line feeds only up to each match; ScanLiteralsRange
//    finds several in one pass.
// A string is active from position 0 until it was found and does not want
// every occurrence, or until it cannot fit any more; occurrences may
// overlap. The scans end early when stop (sErr) is set, also in the middle
// of a long match of a special string.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/text_search.h"
#include "settings/metacharacters.h"
#include "text/line_feeds.h"
#include "text/prepared_strings.h"

namespace vyx {

// One occurrence of a string and where it stands.
struct Occurrence {
  std::size_t slot = 0;
  uint64_t position = 0;  // offset of its first byte in the text
  uint64_t length = 0;    // bytes matched
  LinePlace line;         // the line of position (line_end: its line feed or the text size)
};

// What a sink did to the text at an occurrence (a replacement run).
struct TextEdit {
  enum class Kind {
    Unchanged,
    Replaced,  // text holds the changed text, line_end the current line's end in it
    Stop,      // end the scan of this file; the text stays as it is
  };
  Kind kind = Kind::Unchanged;
  std::string_view text;  // the whole text after the change; it still ends where it ended
  uint64_t line_end = 0;  // the current line's line feed in it, or its size
};

// Receives the occurrences of each slot in ascending position order.
class OccurrenceSink {
 public:
  virtual ~OccurrenceSink() = default;
  virtual void Found(const Occurrence& occurrence) = 0;
  // Called by ScanByteByByte right after Found. A sink that replaces the
  // occurrence in memory says here how the text changed: the scan then goes
  // on at the next position of the changed text (the bytes after the
  // occurrence moved by the growth), and the later slots are tried at the
  // same position of it.
  virtual TextEdit Edit(const Occurrence&) { return {}; }
};

// A string whose matching failed (a regular expression that reached its
// match limit): the scan of the file ended there.
struct ScanFailure {
  bool failed = false;
  std::size_t slot = 0;
  int code = 0;
  void Note(std::size_t s, int c) {
    if (failed) return;
    failed = true;
    slot = s;
    code = c;
  }
};

struct ScanInput {
  std::string_view text;
  const PreparedStrings* strings = nullptr;
  const MetaCharacters* meta = nullptr;
  const std::atomic<int16_t>* stop = nullptr;  // the scan ends once it is not 0
  // Jokers and counts of special strings reuse what earlier positions found
  // on the line (SpecialPattern); false: each walks the line byte by byte.
  bool remember_jokers = true;
  // Where a regular expression's failure is noted (null: not noted).
  ScanFailure* failure = nullptr;
};

// Scans the in-use slots for which slots[i] is true, all in one pass,
// following the sink's edits of the text. Returns found: 1 for each slot
// that occurred (its word test passed).
PerString<int32_t> ScanByteByByte(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink);

// Scans one plain or hex slot. Returns 1 when it occurred.
int32_t ScanLiteral(const ScanInput& input, std::size_t slot, OccurrenceSink& sink);

// ScanLiteral over the positions from <= p < to only (a part of a file read
// piece by piece); without every occurrence wanted it ends at the first.
int32_t ScanLiteralRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from,
                         uint64_t to);

// ScanLiteralRange for every plain or hex slot with slots[i] set, all in one
// pass over the text (LiteralSet); the sink receives exactly what calling
// ScanLiteralRange for each of them in ascending slot order would give, in
// that order. Returns found: 1 for each slot that occurred.
PerString<int32_t> ScanLiteralsRange(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink,
                                     uint64_t from, uint64_t to);

}  // namespace vyx
