// Finding a run of bytes in a text fast: memchr on the needle's rarest byte
// (on both of its cases when case does not matter), then a full comparison
// at each candidate. Yields the same positions as trying every position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vyx {

class LiteralFinder {
 public:
  // needle must not be empty and must outlive the finder. With fold_case,
  // text bytes are upper-cased before comparing (the needle is upper-case).
  LiteralFinder(std::string_view needle, bool fold_case);

  // The first position p, from <= p <= last, where the needle matches text
  // (last + needle size <= text size), or nullopt. One finder serves one
  // text with increasing values of from and the same last.
  std::optional<uint64_t> Next(std::string_view text, uint64_t from, uint64_t last);

  // Index in the needle of the byte looked for with memchr.
  std::size_t rare_index() const { return rare_index_; }

 private:
  bool Matches(std::string_view text, uint64_t p) const;
  // The first position at or after from, before end, holding one of the
  // rare byte's forms; end when none.
  uint64_t FindRare(std::string_view text, uint64_t from, uint64_t end);

  std::string_view needle_;
  bool fold_case_;
  std::size_t rare_index_ = 0;
  unsigned char rare_[2] = {0, 0};
  int rare_forms_ = 1;
  // Where the last memchr found each form (at or after the from it was
  // given; end when none), so that the two searches advance independently.
  uint64_t hit_[2] = {0, 0};
  bool hit_valid_[2] = {false, false};
};

}  // namespace vyx
