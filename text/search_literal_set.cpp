/*
 * Gathers the literal strings of a prepared search into one shared set, with lookups from slot to
 * needle and back.
 */
#include "text/search_literal_set.h"

#include <span>

#include "text/prepared_strings.h"

namespace vyx {

std::shared_ptr<const SearchLiteralSet> SearchLiteralSet::Build(const PreparedStrings& strings) {
  std::shared_ptr<SearchLiteralSet> out(new SearchLiteralSet);
  std::array<LiteralSet::Needle, kTextStringCount> needles{};
  std::size_t count = 0;
  out->needle_of_.fill(kNoNeedle);
  for (std::size_t i = 0; i < strings.bound; ++i) {
    const PreparedString& s = strings.slots[i];
    if (!strings.in_use[i] || s.kind == StringKind::Special || s.bytes.empty()) continue;
    out->bytes_[count] = s.bytes;
    out->slot_of_[count] = i;
    // With slots 0 and 2 usable and slot 1 special, needle_of_ begins 0, -1, 1 and slot_of_ begins
    // 0, 2.
    out->needle_of_[i] = static_cast<int>(count);
    needles[count] = {out->bytes_[count], FoldsLetters(s)};
    ++count;
  }
  if (count < 2) return nullptr;
  out->set_.emplace(std::span<const LiteralSet::Needle>(needles.data(), count));
  return out;
}

}  // namespace vyx
