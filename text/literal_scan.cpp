#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "text/literal_finder.h"
#include "text/literal_set.h"
#include "text/occurrence_scan.h"

namespace vyx {

int32_t ScanLiteralRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from,
                         uint64_t to) {
  const std::string_view text = input.text;
  const PreparedString& s = input.strings->slots[slot];
  const uint64_t length = s.bytes.size();
  if (length == 0 || length > text.size()) return 0;
  const uint64_t last = std::min<uint64_t>(text.size() - length, to == 0 ? 0 : to - 1);
  if (from > last || to == 0) return 0;

  bool folds = false;  // only letters differ when upper-cased
  if (s.fold_case) {
    for (char c : s.bytes) folds = folds || (c >= 'A' && c <= 'Z');
  }
  LiteralFinder finder(s.bytes, folds);
  LineCursor lines(text);
  int32_t found = 0;
  while (from <= last) {
    if (input.stop != nullptr && input.stop->load(std::memory_order_relaxed) != 0) break;
    const std::optional<uint64_t> p = finder.Next(text, from, last);
    if (!p) break;
    if (!s.word || PassesWordTest(text, *p, length)) {
      found = 1;
      sink.Found({slot, *p, length, lines.At(*p)});
      if (!s.all) break;
    }
    from = *p + 1;
  }
  return found;
}

namespace {

// Positions found in one pass, per slot; kept by the calling thread so that
// a file costs no allocation once the lists have grown.
PerString<std::vector<uint64_t>>& ThisThreadsPositions() {
  thread_local PerString<std::vector<uint64_t>> positions;
  return positions;
}

bool FoldsLetters(const PreparedString& s) {
  if (!s.fold_case) return false;
  for (char c : s.bytes) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

}  // namespace

PerString<int32_t> ScanLiteralsRange(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink,
                                     uint64_t from, uint64_t to) {
  const std::string_view text = input.text;
  const PreparedStrings& strings = *input.strings;
  PerString<int32_t> found{};
  // The slots that can occur in the range, with the last position of each.
  std::array<std::size_t, kTextStringCount> slot_of{};
  std::array<uint64_t, kTextStringCount> last_of{};
  std::array<LiteralSet::Needle, kTextStringCount> needles{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    if (!slots[i]) continue;
    const PreparedString& s = strings.slots[i];
    const uint64_t length = s.bytes.size();
    if (length == 0 || length > text.size() || to == 0) continue;
    const uint64_t last = std::min<uint64_t>(text.size() - length, to - 1);
    if (from > last) continue;
    slot_of[count] = i;
    last_of[count] = last;
    needles[count] = {s.bytes, FoldsLetters(s)};
    ++count;
  }
  if (count <= 1) {
    // One string: its own finder (memchr on a rare byte).
    for (std::size_t k = 0; k < count; ++k) found[slot_of[k]] = ScanLiteralRange(input, slot_of[k], sink, from, to);
    return found;
  }

  const LiteralSet set(std::span<const LiteralSet::Needle>(needles.data(), count));
  PerString<std::vector<uint64_t>>& positions = ThisThreadsPositions();
  for (std::size_t k = 0; k < count; ++k) positions[k].clear();
  uint32_t active = (1u << count) - 1;
  auto last_active = [&] {
    uint64_t last = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if ((active & (1u << k)) != 0) last = std::max(last, last_of[k]);
    }
    return last;
  };
  uint64_t last = last_active();
  LiteralSet::Candidates block;
  for (uint64_t p = from, next = from; active != 0 && p <= last; p = next) {
    if (input.stop != nullptr && input.stop->load(std::memory_order_relaxed) != 0) break;
    if (!set.NextBlock(text, p, last, active, block, next)) break;
    bool dropped = false;
    for (std::size_t k = 0; k < count; ++k) {
      if ((active & (1u << k)) == 0) continue;
      const PreparedString& s = strings.slots[slot_of[k]];
      for (uint32_t bits = block.bits[k]; bits != 0; bits &= bits - 1) {
        const uint64_t candidate = block.base + static_cast<uint64_t>(__builtin_ctz(bits));
        if (candidate > last_of[k]) break;
        if (!set.Matches(k, text, candidate)) continue;
        if (s.word && !PassesWordTest(text, candidate, s.bytes.size())) continue;
        positions[k].push_back(candidate);
        if (!s.all) {
          active &= ~(1u << k);
          dropped = true;
          break;
        }
      }
      // Past its last position: nothing more of it in the range.
      if ((active & (1u << k)) != 0 && next > last_of[k]) {
        active &= ~(1u << k);
        dropped = true;
      }
    }
    if (dropped) last = last_active();
  }

  // Handed on string by string, each with its own line count, as the
  // single scans would.
  for (std::size_t k = 0; k < count; ++k) {
    if (positions[k].empty()) continue;
    const std::size_t slot = slot_of[k];
    const uint64_t length = strings.slots[slot].bytes.size();
    LineCursor lines(text);
    found[slot] = 1;
    for (const uint64_t p : positions[k]) sink.Found({slot, p, length, lines.At(p)});
  }
  return found;
}

int32_t ScanLiteral(const ScanInput& input, std::size_t slot, OccurrenceSink& sink) {
  return ScanLiteralRange(input, slot, sink, 0, UINT64_MAX);
}

}  // namespace vyx
