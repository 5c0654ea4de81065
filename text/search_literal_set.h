// The plain and hex strings of one search in a single LiteralSet, built once
// when the search's strings are prepared and shared by the scans of every
// file (and every piece of a file read piece by piece), so that a scan does
// not choose the anchors of each string again.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "records/text_search.h"
#include "text/literal_set.h"

namespace vyx {

struct PreparedStrings;

class SearchLiteralSet {
 public:
  static constexpr int kNoNeedle = -1;

  // The set's needles point into bytes_: it stays where it was made.
  SearchLiteralSet(const SearchLiteralSet&) = delete;
  SearchLiteralSet& operator=(const SearchLiteralSet&) = delete;

  // The in-use plain and hex slots below the bound, in ascending slot order
  // (needle k is the k-th of them); null unless there are two or more.
  static std::shared_ptr<const SearchLiteralSet> Build(const PreparedStrings& strings);

  const LiteralSet& set() const { return *set_; }
  // The needle of slot i, or kNoNeedle.
  int needle_of(std::size_t slot) const { return needle_of_[slot]; }
  std::size_t slot_of(std::size_t needle) const { return slot_of_[needle]; }

 private:
  SearchLiteralSet() = default;

  std::array<std::string, kTextStringCount> bytes_;
  PerString<int> needle_of_{};
  std::array<std::size_t, kTextStringCount> slot_of_{};
  std::optional<LiteralSet> set_;
};

}  // namespace vyx
