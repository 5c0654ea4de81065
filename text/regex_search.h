// Finding the occurrences of a regular-expression string in a text. Each
// line is a subject of its own (text/regex_program.h). Lines that cannot
// hold a match are passed over fast: by the literal finder on a run of
// bytes every match holds, else by one run of the expression over the
// whole text (which finds every line that holds a match, or one before
// it); the expression then runs on the candidate line alone. Occurrences
// do not overlap: the next is looked for behind the end of the last (one
// byte further after an empty one). With the word option, a match that is
// not a whole word is passed over and the expression tried again one byte
// further.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/literal_finder.h"
#include "text/occurrence_scan.h"
#include "text/prepared_strings.h"
#include "text/regex_program.h"

namespace vyx {

inline constexpr uint64_t kLineStartUnknown = UINT64_MAX;

struct RegexOccurrence {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t line_start = 0;  // the line that holds it
  uint64_t line_end = 0;    // its line feed, or the text's size
};

class RegexSearcher {
 public:
  // s.regex must be set; stop may be null.
  RegexSearcher(const PreparedString& s, const std::atomic<int16_t>* stop);

  // The first occurrence starting at or after from in text. line_start:
  // the start of the line that holds from, when the caller knows it (a
  // line feed at from belongs to the line before it here). nullopt: none,
  // a stop, or a failure (failed()).
  std::optional<RegexOccurrence> Next(std::string_view text, uint64_t from, uint64_t line_start = kLineStartUnknown);

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  const RegexProgram& program_;
  bool word_;
  const std::atomic<int16_t>* stop_;
  std::optional<LiteralFinder> finder_;
  const char* finder_text_ = nullptr;  // the text the finder serves
  uint64_t finder_size_ = 0;
  int error_ = 0;
};

// The position after an occurrence [start, end) where the next may start:
// its end, or after an empty one the next character (UTF-8: the next
// character's first byte).
uint64_t AfterOccurrence(std::string_view text, uint64_t start, uint64_t end, bool utf8);

// Scans one regular-expression slot without a replacement. Returns 1 when
// it occurred. A failure of the expression (its match limit) ends the scan
// and is noted in input.failure.
int32_t ScanRegex(const ScanInput& input, std::size_t slot, OccurrenceSink& sink);

// ScanRegex over the lines that start in [from, to) only (a part of a file
// read piece by piece; each of those lines must end within the text, with
// its line feed, unless it is the text's last); a line that starts before
// from was scanned with the part before. Without every occurrence wanted
// it ends at the first.
int32_t ScanRegexRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from, uint64_t to);

}  // namespace vyx
