/*
 * Stateless tests on a file's name and attribute bits. NameMatches runs one greedy matcher over
 * the main pattern, then over the further ones, and stops at the first hit. The attribute and 8.3
 * tests depend neither on it nor on each other.
 */
#include "search/name_match.h"

#include "platform/dos_types.h"
#include "records/request_records.h"
#include "records/search_state.h"

namespace vyx {

// Greedy matching with one back-tracking point (the last "*"): the same
// answers as trying both ways at every "*", in time linear in the product
// of the lengths instead of exponential in the number of stars.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // The last star takes one more character and the rest is retried: "*AB" on "AAB" fails at
      // the second A, restarts with n = 1 and matches.
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool NameMatches(const SearchState& state, std::string_view upper_name) {
  if (!upper_name.empty() && WildcardMatch(state.suchpattern, upper_name)) return true;
  if (state.patterns.active != 1) return false;
  for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) {
    const std::string& pattern = state.patterns.Pattern(n);
    // An empty slot is skipped because an empty pattern would match an empty name.
    if (!pattern.empty() && WildcardMatch(pattern, upper_name)) return true;
  }
  return false;
}

namespace {
bool BitAgrees(int32_t requirement, uint32_t attributes, uint32_t bit) {
  if (requirement == kAttrMustBeSet) return (attributes & bit) != 0;
  if (requirement == kAttrMustBeClear) return (attributes & bit) == 0;
  // Any other requirement value leaves the bit free.
  return true;
}
}  // namespace

bool AttributesMatch(const AttributeCriteria& criteria, uint32_t attributes) {
  return BitAgrees(criteria.read_only, attributes, FILE_READONLY) &&
         BitAgrees(criteria.hidden, attributes, FILE_HIDDEN) &&
         BitAgrees(criteria.system, attributes, FILE_SYSTEM) &&
         BitAgrees(criteria.archive, attributes, FILE_ARCHIVED);
}

bool BreaksEightDotThree(std::string_view name) {
  // Without a dot the whole name counts as the base; "CONFIG.SYS" gives 6 and 4, which passes.
  const std::size_t dot = std::min(name.find('.'), name.size());
  return dot > 8 || name.size() - dot > 4;
}

}  // namespace vyx
