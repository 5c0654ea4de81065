// The directory report: walks one directory tree and lists, for every
// directory, its files, the bytes they hold, the space allocated for them
// and its subdirectories (size mode), or only the directories that are
// empty or hold nothing but files of size 0 (empty mode); totals for the
// whole tree close the report. It runs in a thread of its own (Dirsize_Proc)
// and stops on sDirSizeErr. Its list entries are directories, each kept
// with its host path for the actions that follow.
#pragma once

#include <cstdint>
#include <string_view>

#include "dirtools/tool_run.h"

namespace vyx {

class SearchSession;
struct ToolActivity;

// The run totals (ulalle_dir_total_files, _bytes, _bytes_alloc, uldirtotal,
// ulEmptyDir). Files are every entry that is not a directory (symbolic
// links, fifos and devices as themselves); names beginning with "." are
// counted and walked like any other; the walk stays on the start
// directory's file system and goes to any depth (explicit stack).
struct DirReportTotals {
  uint64_t files = 0;
  uint64_t bytes = 0;
  uint64_t allocated = 0;    // from the file system's block counts
  uint64_t directories = 0;  // below the start directory
  uint64_t empty = 0;        // empty directories reported (empty mode)
};

// The Run command: checks the typed directory (CheckToolDirectory) and
// starts RunDirReport in session.search_thread.
StartResult StartDirReport(SearchSession& session, ToolActivity& tools, std::string_view typed, bool empty_only);

// Dirsize_Proc's whole work in the calling thread: the tool's begin, the
// report of `dir`, the tool's end. Returns the totals reached.
DirReportTotals RunDirReport(SearchSession& session, ToolActivity& tools, const ToolDirectory& dir, bool empty_only);

}  // namespace vyx
