#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ascii_upper.h"
#include "text/meta_pattern.h"
#include "text/occurrence_scan.h"
#include "text/regex_search.h"

namespace vyx {
namespace {

bool StopSet(const ScanInput& input) {
  return input.stop != nullptr && input.stop->load(std::memory_order_relaxed) != 0;
}

// The bytes of a plain or hex string compared at p (which leaves room for
// all of them).
bool LiteralAt(const PreparedString& s, std::string_view text, uint64_t p) {
  for (std::size_t k = 0; k < s.bytes.size(); ++k) {
    const char t = s.fold_case ? UpperAscii(text[p + k]) : text[p + k];
    if (t != s.bytes[k]) return false;
  }
  return true;
}

// Where string s may still be tried in a text of `size` bytes: a special
// string up to the end, a plain or hex one while all its bytes fit. nullopt
// when it does not fit at all.
std::optional<uint64_t> LastStart(const PreparedString& s, uint64_t size) {
  if (s.kind == StringKind::Special || s.kind == StringKind::Regex) return size;
  if (s.bytes.size() > size) return std::nullopt;
  return size - s.bytes.size();
}

}  // namespace

PerString<int32_t> ScanByteByByte(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink) {
  std::string_view text = input.text;
  const PreparedStrings& strings = *input.strings;
  PerString<int32_t> found{};
  PerString<bool> active{};
  PerString<uint64_t> last_start{};
  PerString<std::optional<SpecialPattern>> patterns;
  // A regular expression: its searcher, the next occurrence it found (valid
  // until the text changes), and where its next occurrence may start.
  PerString<std::optional<RegexSearcher>> regexes;
  PerString<std::optional<RegexOccurrence>> next_regex;
  PerString<bool> next_known{};
  PerString<uint64_t> regex_from{};
  for (std::size_t i = 0; i < strings.bound; ++i) {
    const PreparedString& s = strings.slots[i];
    if (!slots[i] || !strings.in_use[i] || s.bytes.empty()) continue;
    if (s.kind == StringKind::Regex) {
      if (!s.regex) continue;
      regexes[i].emplace(s, input.stop);
    }
    const std::optional<uint64_t> last = LastStart(s, text.size());
    if (!last) continue;
    if (s.kind == StringKind::Special) {
      // A long match looks at the stop request too, not only each position.
      StopCheck stop;
      if (input.stop != nullptr) stop = [&input] { return StopSet(input); };
      patterns[i].emplace(s, *input.meta, input.remember_jokers, std::move(stop));
    }
    last_start[i] = *last;
    active[i] = true;
  }

  LinePlace line{1, 0, NextLineEnd(text, 0)};
  uint64_t p = 0;
  // The text changed at p by the occurrence of slot `by`: everything behind
  // the occurrence moved with the text's growth.
  auto ApplyEdit = [&](std::size_t by, const TextEdit& edit) {
    const int64_t growth = static_cast<int64_t>(edit.text.size()) - static_cast<int64_t>(text.size());
    text = edit.text;
    for (std::optional<SpecialPattern>& pattern : patterns) {
      if (pattern) pattern->TextChanged();
    }
    for (std::size_t j = 0; j < strings.bound; ++j) {
      next_known[j] = false;
      if (j != by && regex_from[j] > p) {
        regex_from[j] = static_cast<uint64_t>(std::max<int64_t>(static_cast<int64_t>(p),
                                                                static_cast<int64_t>(regex_from[j]) + growth));
      }
    }
    line.line_end = edit.line_end;
    // A line feed the replacement put at this very position ends the line
    // here, as if the scan had met it: the rest is on the next line.
    if (line.line_end == p) {
      ++line.line_number;
      line.line_start = p + 1;
      line.line_end = NextLineEnd(text, p + 1);
    }
    for (std::size_t j = 0; j < strings.bound; ++j) {
      if (!active[j]) continue;
      const std::optional<uint64_t> last = LastStart(strings.slots[j], text.size());
      active[j] = last.has_value();
      last_start[j] = last.value_or(0);
    }
  };
  for (p = 0; p < text.size() && !StopSet(input); ++p) {
    bool any = false;
    for (std::size_t i = 0; i < strings.bound; ++i) {
      if (!active[i]) continue;
      if (p > last_start[i] || (!strings.slots[i].all && found[i] != 0)) {
        active[i] = false;
      } else {
        any = true;
      }
    }
    if (!any) break;

    // A line feed ends its line: from it on, the position is in the next one.
    if (p == line.line_end) {
      ++line.line_number;
      line.line_start = p + 1;
      line.line_end = NextLineEnd(text, p + 1);
    }

    for (std::size_t i = 0; i < strings.bound; ++i) {
      if (!active[i]) continue;
      // A shortening replacement at this position may have left no room.
      if (p > last_start[i]) {
        active[i] = false;
        continue;
      }
      const PreparedString& s = strings.slots[i];
      std::optional<uint64_t> length;
      LinePlace place = line;
      if (regexes[i]) {
        if (!next_known[i]) {
          const uint64_t from = std::max(p, regex_from[i]);
          // A line feed at p belongs to the line before it for the searcher.
          const uint64_t hint = from == p && line.line_start <= p ? line.line_start : kLineStartUnknown;
          next_regex[i] = regexes[i]->Next(text, from, hint);
          next_known[i] = true;
          if (regexes[i]->failed()) {
            if (input.failure != nullptr) input.failure->Note(i, regexes[i]->error());
            return found;
          }
        }
        if (!next_regex[i]) {
          // Without replacements the text stays as it is: nothing more of it.
          if (!strings.replacement_mode) active[i] = false;
          continue;
        }
        if (next_regex[i]->start != p) continue;
        length = next_regex[i]->end - p;
        if (next_regex[i]->line_start != line.line_start) {
          place = {line.line_number - 1, next_regex[i]->line_start, next_regex[i]->line_end};
        }
        // The searcher applied the word test.
        found[i] = 1;
        const Occurrence occurrence{i, p, *length, place};
        sink.Found(occurrence);
        const TextEdit edit = sink.Edit(occurrence);
        if (edit.kind == TextEdit::Kind::Stop) return found;
        next_known[i] = false;
        if (edit.kind != TextEdit::Kind::Replaced) {
          regex_from[i] = AfterOccurrence(text, p, p + *length, s.regex->utf8());
          continue;
        }
        // Behind the replacement (one byte further after an empty match):
        // an expression never meets its own replacement again.
        const uint64_t behind = p + *length + edit.text.size() - text.size();
        ApplyEdit(i, edit);
        regex_from[i] = *length == 0 ? AfterOccurrence(text, behind, behind, s.regex->utf8()) : behind;
        continue;
      }
      if (patterns[i]) {
        length = patterns[i]->MatchAt(text, p, line.line_start, line.line_end);
      } else if (LiteralAt(s, text, p)) {
        length = s.bytes.size();
      }
      if (!length || (s.word && !PassesWordTest(text, p, *length))) continue;
      found[i] = 1;
      const Occurrence occurrence{i, p, *length, line};
      sink.Found(occurrence);
      const TextEdit edit = sink.Edit(occurrence);
      if (edit.kind == TextEdit::Kind::Stop) return found;
      if (edit.kind != TextEdit::Kind::Replaced) continue;
      ApplyEdit(i, edit);
    }
  }
  return found;
}

}  // namespace vyx
