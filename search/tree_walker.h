// The directory tree walk of one drive or path list element: every file
// below the start directory goes to the file filter. A directory is listed
// completely — its files filtered in the file system's order — before its
// subdirectories are entered one after another, depth first. Every name but
// "." and ".." is an ordinary entry (a directory whose name begins with "."
// is walked like any other), symbolic links are never followed into
// directories, and the walk stays on the start directory's file system.
// The walk keeps its way down in memory, not on the call stack, so a tree
// of any depth can be walked.
#pragma once

#include <string_view>

namespace vyx {

class SearchSession;
struct SearchContext;

// Walks one root and writes its count line. driveText: "X:" for a drive
// (pathText then is the typed path with a trailing backslash, or empty for
// the root), or the drive of an environment element ("X:" or "?:"; pathText
// then is the element's full directory). Waits for the text-search workers
// of this root before it returns.
void SearchOneRoot(SearchSession& session, std::string_view driveText, std::string_view pathText,
                   SearchContext& context);

}  // namespace vyx
