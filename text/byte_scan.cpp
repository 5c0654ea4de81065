#include <optional>
#include <utility>

#include "platform/ascii_upper.h"
#include "text/meta_pattern.h"
#include "text/occurrence_scan.h"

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
  if (s.kind == StringKind::Special) return size;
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
  for (std::size_t i = 0; i < strings.bound; ++i) {
    const PreparedString& s = strings.slots[i];
    if (!slots[i] || !strings.in_use[i] || s.bytes.empty()) continue;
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
  for (uint64_t p = 0; p < text.size() && !StopSet(input); ++p) {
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
      // Everything behind the occurrence moved with the text's growth.
      text = edit.text;
      for (std::optional<SpecialPattern>& pattern : patterns) {
        if (pattern) pattern->TextChanged();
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
    }
  }
  return found;
}

}  // namespace vyx
