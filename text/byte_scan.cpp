#include <optional>

#include "search/ascii_upper.h"
#include "text/occurrence_scan.h"
#include "text/meta_pattern.h"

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

}  // namespace

PerString<int32_t> ScanByteByByte(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink) {
  const std::string_view text = input.text;
  const uint64_t size = text.size();
  const PreparedStrings& strings = *input.strings;
  PerString<int32_t> found{};
  PerString<bool> active{};
  PerString<uint64_t> last_start{};
  PerString<std::optional<SpecialPattern>> patterns;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    const PreparedString& s = strings.slots[i];
    if (!slots[i] || !strings.in_use[i] || s.bytes.empty()) continue;
    if (s.kind == StringKind::Special) {
      patterns[i].emplace(s, *input.meta);
      last_start[i] = size;
    } else {
      if (s.bytes.size() > size) continue;
      last_start[i] = size - s.bytes.size();
    }
    active[i] = true;
  }

  LinePlace line{1, 0, NextLineEnd(text, 0)};
  for (uint64_t p = 0; p < size && !StopSet(input); ++p) {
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
      const PreparedString& s = strings.slots[i];
      std::optional<uint64_t> length;
      if (patterns[i]) {
        length = patterns[i]->MatchAt(text, p, line.line_start, line.line_end);
      } else if (LiteralAt(s, text, p)) {
        length = s.bytes.size();
      }
      if (!length || (s.word && !PassesWordTest(text, p, *length))) continue;
      found[i] = 1;
      sink.Found({i, p, *length, line});
    }
  }
  return found;
}

}  // namespace vyx
