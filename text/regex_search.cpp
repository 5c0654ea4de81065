/*
 * Finds regular expression matches line by line and reports them to a sink. ScanRegexRange limits
 * the text to its range and calls RegexSearcher::Next repeatedly, passing back the position and
 * line start to go on from. Next skips ahead to a line that may match, then runs the expression on
 * that line alone. A failed match leaves an error in the searcher that ends the scan.
 */
#include "text/regex_search.h"

#include <algorithm>
#include <cstring>

#include "text/line_feeds.h"

namespace vyx {
namespace {

// Looks back over [lower, from) only, so a line feed at from itself still ends the line being
// sought.
uint64_t LineStartBefore(std::string_view text, uint64_t from, uint64_t lower) {
  if (from <= lower) return lower;
  const void* lf = memrchr(text.data() + lower, '\n', from - lower);
  return lf ? static_cast<uint64_t>(static_cast<const char*>(lf) - text.data()) + 1 : lower;
}

// At the end of text this returns size + 1, which is what ends the loop over a line after an empty
// match there.
uint64_t NextCharacter(std::string_view text, uint64_t p, bool utf8) {
  ++p;
  while (utf8 && p < text.size() && (static_cast<unsigned char>(text[p]) & 0xC0) == 0x80) ++p;
  return p;
}

}  // namespace

// s.regex must not be null; ScanRegexRange checks it before constructing a searcher.
RegexSearcher::RegexSearcher(const PreparedString& s, const std::atomic<int16_t>* stop)
    : program_(*s.regex), word_(s.word), stop_(stop) {}

// An empty match ends where it starts, so the scan steps one character on; otherwise it would find
// the same match forever.
uint64_t AfterOccurrence(std::string_view text, uint64_t start, uint64_t end, bool utf8) {
  return end > start ? end : NextCharacter(text, start, utf8);
}

std::optional<RegexOccurrence> RegexSearcher::Next(std::string_view text, uint64_t from, uint64_t line_start) {
  if (error_ != 0) return std::nullopt;
  const std::string& literal = program_.required_literal();
  if (!literal.empty() && (finder_text_ != text.data() || finder_size_ != text.size())) {
    finder_.emplace(literal, program_.literal_folds());
    finder_text_ = text.data();
    finder_size_ = text.size();
  }
  uint64_t pos = from;
  // A line start given by the caller saves the backward search, but one behind from is ignored.
  uint64_t ls = line_start != kLineStartUnknown && line_start <= from ? line_start : LineStartBefore(text, from, 0);
  while (pos < text.size()) {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed) != 0) return std::nullopt;
    // A position on the next line that may hold a match; the rest of a
    // line begun (behind an occurrence) is tried as it is.
    uint64_t candidate = pos;
    if (pos > ls) {
      // The line that holds pos.
    } else if (!literal.empty()) {
      // The first test keeps the unsigned subtraction from wrapping.
      if (literal.size() > text.size() || pos > text.size() - literal.size()) return std::nullopt;
      const std::optional<uint64_t> c = finder_->Next(text, pos, text.size() - literal.size());
      if (!c) return std::nullopt;
      candidate = *c;
    } else if (program_.whole_text_candidates()) {
      const RegexProgram::Match m = program_.Find(text, pos);
      if (m.outcome == RegexProgram::Outcome::Failed) {
        error_ = m.error;
        return std::nullopt;
      }
      if (m.outcome == RegexProgram::Outcome::None) return std::nullopt;
      // An expression such as $ can match at text.size(); the candidate is pulled back to the last
      // byte so that it lies in a line.
      candidate = std::min<uint64_t>(m.start, text.size() - 1);
    }
    // The literal may stand in the middle of a match, so the line is tried from its start. With
    // "ab\ncdxy" and a candidate at 5, ls becomes 3.
    if (candidate > pos) {
      const void* lf = memrchr(text.data() + pos, '\n', candidate - pos);
      if (lf) ls = static_cast<uint64_t>(static_cast<const char*>(lf) - text.data()) + 1;
    }
    if (ls > pos) pos = ls;
    const uint64_t le = NextLineEnd(text, candidate);
    const std::string_view line = text.substr(ls, le - ls);
    uint64_t at = pos - ls;
    // The end of the line is included, so that empty matches there and on empty lines are found.
    while (at <= line.size()) {
      const RegexProgram::Match m = program_.Find(line, at);
      if (m.outcome == RegexProgram::Outcome::Failed) {
        error_ = m.error;
        return std::nullopt;
      }
      if (m.outcome == RegexProgram::Outcome::None) break;
      if (!word_ || PassesWordTest(line, m.start, m.end - m.start)) {
        if (ls + m.start >= text.size()) break;  // an empty match behind the text's last byte
        return RegexOccurrence{ls + m.start, ls + m.end, ls, le};
      }
      // Goes on from the match's start, not its end, so overlapping matches get their word test
      // too. For cat in "concat cat", 3 fails, the search resumes at 4 and 7 passes.
      at = NextCharacter(line, m.start, program_.utf8());
    }
    pos = le + 1;
    ls = pos;
  }
  return std::nullopt;
}

int32_t ScanRegex(const ScanInput& input, std::size_t slot, OccurrenceSink& sink) {
  return ScanRegexRange(input, slot, sink, 0, UINT64_MAX);
}

// A line belongs to the range it starts in, so adjoining ranges scan it once. The test for to == 0
// also protects to - 1 below.
int32_t ScanRegexRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from, uint64_t to) {
  const PreparedString& s = input.strings->slots[slot];
  if (!s.regex || to == 0) return 0;
  std::string_view text = input.text;
  // The first line that starts at or after from.
  if (from > 0 && from <= text.size() && text[from - 1] != '\n') from = NextLineEnd(text, from) + 1;
  if (from >= text.size() || from >= to) return 0;
  // Nothing behind the line that holds to - 1 is looked at.
  if (to < text.size()) text = text.substr(0, std::min<uint64_t>(text.size(), NextLineEnd(text, to - 1) + 1));
  RegexSearcher searcher(s, input.stop);
  LineCursor lines(text);
  int32_t found = 0;
  uint64_t pos = from;
  uint64_t ls = from;
  while (const std::optional<RegexOccurrence> o = searcher.Next(text, pos, ls)) {
    if (o->line_start >= to) break;
    found = 1;
    // The line feed of an empty line counts to the next line for the cursor.
    const uint64_t number = lines.At(o->line_start).line_number - (o->line_start == o->line_end ? 1 : 0);
    const LinePlace place{number, o->line_start, o->line_end};
    sink.Found({slot, o->start, o->end - o->start, place});
    if (!s.all) break;
    pos = AfterOccurrence(text, o->start, o->end, s.regex->utf8());
    // A match ending at the line feed leaves pos on the same line; only a step past the line feed
    // moves ls to the next one.
    ls = pos > o->line_end ? o->line_end + 1 : o->line_start;
  }
  // Occurrences already sent to the sink stand, and found keeps its value.
  if (searcher.failed() && input.failure != nullptr) input.failure->Note(slot, searcher.error());
  return found;
}

}  // namespace vyx
