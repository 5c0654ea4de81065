/*
 * Finds plain strings in a text and hands each accepted occurrence, with its line place, to a
 * sink. A lone string goes through a LiteralFinder and is reported as it is found; several share
 * one LiteralSet pass that gathers positions per needle and reports them only afterwards. A range
 * bounds where an occurrence starts, not where it ends, so one that crosses a border belongs to
 * the range it starts in.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "text/literal_finder.h"
#include "text/literal_set.h"
#include "text/occurrence_scan.h"
#include "text/search_literal_set.h"

namespace vyx {

// Covers starts from `from` up to but not including `to`. The result is 1 or 0, not a count, and
// stays 1 when a stop request ends the scan after a hit.
int32_t ScanLiteralRange(const ScanInput& input, std::size_t slot, OccurrenceSink& sink, uint64_t from,
                         uint64_t to) {
  const std::string_view text = input.text;
  const PreparedString& s = input.strings->slots[slot];
  const uint64_t length = s.bytes.size();
  if (length == 0 || length > text.size()) return 0;
  // The last allowed start, inclusive. With 100 bytes of text, a string of 4 and to = 50 it is
  // min(96, 49) = 49, and that match may run on to byte 52. The length test above keeps the
  // subtraction from wrapping.
  const uint64_t last = std::min<uint64_t>(text.size() - length, to == 0 ? 0 : to - 1);
  // An empty range needs its own test: to = 0 gives last = 0, which from = 0 would pass.
  if (from > last || to == 0) return 0;

  LiteralFinder finder(s.bytes, FoldsLetters(s));
  // Counts from the start of the text even when from is larger, so line numbers are those of the
  // whole text.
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
    // One byte on, not past the match, so overlaps count: "aa" in "aaa" is found at 0 and 1.
    from = *p + 1;
  }
  return found;
}

namespace {

// Positions found in one pass, per needle; kept by the calling thread so
// that a file costs no allocation once the lists have grown.
std::array<std::vector<uint64_t>, LiteralSet::kMaxNeedles>& ThisThreadsPositions() {
  // The lists still hold the previous scan's positions until the caller clears them. A sink must
  // not start another scan of several strings on this thread while it is being fed from them.
  thread_local std::array<std::vector<uint64_t>, LiteralSet::kMaxNeedles> positions;
  return positions;
}

}  // namespace

PerString<int32_t> ScanLiteralsRange(const ScanInput& input, const PerString<bool>& slots, OccurrenceSink& sink,
                                     uint64_t from, uint64_t to) {
  const std::string_view text = input.text;
  const PreparedStrings& strings = *input.strings;
  const SearchLiteralSet* shared = strings.literal_set.get();
  PerString<int32_t> found{};
  // The slots that can occur in the range, with the last position of each.
  std::array<std::size_t, kTextStringCount> fitting{};
  std::array<uint64_t, kTextStringCount> last_of_slot{};
  std::size_t count = 0;
  // Starts false without a shared set, so the short-circuit below never reaches through a null
  // pointer.
  bool all_shared = shared != nullptr;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    if (!slots[i]) continue;
    const PreparedString& s = strings.slots[i];
    const uint64_t length = s.bytes.size();
    if (length == 0 || length > text.size() || to == 0) continue;
    const uint64_t last = std::min<uint64_t>(text.size() - length, to - 1);
    if (from > last) continue;
    fitting[count++] = i;
    last_of_slot[i] = last;
    all_shared = all_shared && shared->needle_of(i) != SearchLiteralSet::kNoNeedle;
  }
  if (count <= 1) {
    // One string: its own finder (memchr on a rare byte).
    for (std::size_t k = 0; k < count; ++k) found[fitting[k]] = ScanLiteralRange(input, fitting[k], sink, from, to);
    return found;
  }

  // The search's own set when it holds these slots (the needles of the
  // others stay inactive); else a set of these slots alone.
  std::array<std::size_t, LiteralSet::kMaxNeedles> slot_of{};
  // Indexed by needle number, while last_of_slot is indexed by slot; in the shared set the two
  // numbers may differ.
  std::array<uint64_t, LiteralSet::kMaxNeedles> last_of{};
  uint32_t active = 0;
  // Declared out here so that a set built below lives as long as the pointer to it.
  std::optional<LiteralSet> own;
  const LiteralSet* set = nullptr;
  if (all_shared) {
    set = &shared->set();
    for (std::size_t k = 0; k < set->size(); ++k) slot_of[k] = shared->slot_of(k);
    for (std::size_t j = 0; j < count; ++j) {
      const auto k = static_cast<std::size_t>(shared->needle_of(fitting[j]));
      last_of[k] = last_of_slot[fitting[j]];
      active |= 1u << k;
    }
  } else {
    std::array<LiteralSet::Needle, kTextStringCount> needles{};
    for (std::size_t k = 0; k < count; ++k) {
      const PreparedString& s = strings.slots[fitting[k]];
      slot_of[k] = fitting[k];
      last_of[k] = last_of_slot[fitting[k]];
      needles[k] = {s.bytes, FoldsLetters(s)};
      active |= 1u << k;
    }
    set = &own.emplace(std::span<const LiteralSet::Needle>(needles.data(), count));
  }
  const std::size_t size = set->size();

  std::array<std::vector<uint64_t>, LiteralSet::kMaxNeedles>& positions = ThisThreadsPositions();
  for (std::size_t k = 0; k < size; ++k) positions[k].clear();
  auto last_active = [&] {
    uint64_t last = 0;
    for (std::size_t k = 0; k < size; ++k) {
      if ((active & (1u << k)) != 0) last = std::max(last, last_of[k]);
    }
    return last;
  };
  uint64_t last = last_active();
  LiteralSet::Candidates block;
  for (uint64_t p = from, next = from; active != 0 && p <= last; p = next) {
    // Leaving here still hands on the positions gathered so far.
    if (input.stop != nullptr && input.stop->load(std::memory_order_relaxed) != 0) break;
    if (!set->NextBlock(text, p, last, active, block, next)) break;
    bool dropped = false;
    for (std::size_t k = 0; k < size; ++k) {
      if ((active & (1u << k)) == 0) continue;
      const PreparedString& s = strings.slots[slot_of[k]];
      for (uint32_t bits = block.bits[k]; bits != 0; bits &= bits - 1) {
        const uint64_t candidate = block.base + static_cast<uint64_t>(__builtin_ctz(bits));
        // Bits come in ascending order, so the rest of the block is too far as well. The block may
        // reach beyond this needle's last start because another needle's is later, and Matches
        // needs room for the whole needle.
        if (candidate > last_of[k]) break;
        if (!set->Matches(k, text, candidate)) continue;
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
    // Dropping the needle with the latest last start can end the pass sooner: with 96 and 90,
    // losing the first leaves 90.
    if (dropped) last = last_active();
  }

  // Handed on string by string (the needles are in ascending slot order),
  // each with its own line count, as the single scans would.
  for (std::size_t k = 0; k < size; ++k) {
    if (positions[k].empty()) continue;
    const std::size_t slot = slot_of[k];
    const uint64_t length = strings.slots[slot].bytes.size();
    // A cursor accepts only positions that do not decrease, and each string begins again near the
    // front.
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
