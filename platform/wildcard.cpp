#include "platform/wildcard.h"

#include <algorithm>
#include <vector>

#include "platform/case_lookup.h"

namespace vyx {
namespace {

// The mask is run as a set of positions reached so far (a small automaton);
// position i means mask[0, i) has consumed the name read so far.
class Positions {
 public:
  explicit Positions(size_t count) : bits_(count, 0) {}
  bool operator[](size_t i) const { return bits_[i] != 0; }
  void Set(size_t i) { bits_[i] = 1; }
  void Clear() { std::fill(bits_.begin(), bits_.end(), 0); }
  void Swap(Positions& other) { bits_.swap(other.bits_); }

 private:
  std::vector<char> bits_;
};

// Adds the positions reachable without consuming a name character.
void AddEmptySteps(const std::string& mask, Positions& at, bool at_end, bool before_dot, bool name_has_dot) {
  for (size_t i = 0; i < mask.size(); ++i) {
    if (!at[i]) continue;
    const char m = mask[i];
    if (m == '*' || (m == '?' && (at_end || before_dot)) || (m == '.' && at_end && !name_has_dot)) at.Set(i + 1);
  }
}

}  // namespace

FindMask::FindMask(std::string_view mask) {
  mask_.reserve(mask.size());
  for (char c : mask) mask_ += AsciiUpper(c);
  matches_all_ = mask_.empty() || mask_ == "*" || mask_ == "*.*";
}

bool FindMask::Matches(std::string_view name) const {
  if (matches_all_) return true;
  const bool name_has_dot = name.find('.') != std::string_view::npos;
  Positions current(mask_.size() + 1), next(mask_.size() + 1);
  current.Set(0);
  for (size_t n = 0; n < name.size(); ++n) {
    const char c = AsciiUpper(name[n]);
    AddEmptySteps(mask_, current, false, c == '.', name_has_dot);
    next.Clear();
    bool any = false;
    for (size_t i = 0; i < mask_.size(); ++i) {
      if (!current[i]) continue;
      const char m = mask_[i];
      if (m == '*') {
        next.Set(i);
        any = true;
      } else if (m == '?' || m == c) {
        next.Set(i + 1);
        any = true;
      }
    }
    if (!any) return false;
    current.Swap(next);
  }
  AddEmptySteps(mask_, current, true, false, name_has_dot);
  return current[mask_.size()];
}

bool MatchesFindMask(std::string_view mask, std::string_view name) { return FindMask(mask).Matches(name); }

}  // namespace vyx
