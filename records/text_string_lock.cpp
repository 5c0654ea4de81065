/*
 * Empties the strings through ClearString, so their derived fields go too; with both modes off the
 * state stays untouched.
 */
#include "records/text_string_lock.h"

namespace vyx {

TextControls ApplyTextStringLock(SearchState& state, bool extreme_on, bool duplicate_on) {
  if (!extreme_on && !duplicate_on) return TextControls::Enabled;
  for (std::size_t i = 0; i < kTextStringCount; ++i) state.text_search.ClearString(i);
  state.text_search.more_strings_on = 0;
  state.iDirSearch = 0;
  return TextControls::Disabled;
}

}  // namespace vyx
