// The start of a replacement run: whether the request replaces anything,
// and the warning that lets the user stop before any file is touched.
#pragma once

#include <functional>

#include "records/text_search.h"

namespace vyx {

class SearchRun;

// True when a string the search will examine is in use and has a
// replacement: string 1, and strings 2-5 when they are switched on.
// Judged from the record as it stands before the search starts.
bool ReplacementRequested(const TextSearch& strings);

// Outside a replacement run: true at once. In one: shows the replacement
// warning (OK / Cancel; its text says whether each file will be asked for,
// as "WarnOnReplaceStrings" says) and returns true only for OK.
bool ConfirmReplacementRun(SearchRun& run);

// The step that makes the search driver call ConfirmReplacementRun(run)
// before every search: the program and the console front end set it as
// their session's confirm_replacement_run once when they set it up.
std::function<bool()> ReplacementConfirmation(SearchRun& run);

}  // namespace vyx
