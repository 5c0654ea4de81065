// The name tests of the file filter: DOS patterns, attribute criteria and
// the 8.3 naming convention. Names and patterns are compared upper-cased
// (ASCII); the caller keeps the real name for everything it shows or opens.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyx {

struct AttributeCriteria;
struct SearchState;

// True when the whole of name matches pattern (both upper-cased): "*" any
// run, also an empty one; "?" exactly one character; anything else itself.
// So "*.*" needs a dot in the name and "?" never matches an empty place.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// True when the upper-cased name matches suchpattern, or, with the further
// patterns active, any non-empty one of patterns 2-5. An empty name never
// matches suchpattern.
bool NameMatches(const SearchState& state, std::string_view upper_name);

// True when the attribute bits satisfy every one of the four requirements
// (read-only, hidden, system, archive: 1 set, 0 clear, 2 either).
bool AttributesMatch(const AttributeCriteria& criteria, uint32_t attributes);

// True when the name breaks 8.3: more than 8 characters before the first
// dot, or more than 4 from the first dot on.
bool BreaksEightDotThree(std::string_view name);

}  // namespace vyx
