// The directory deleter: removes a directory with every file and
// subdirectory below it, after one confirmation, and writes a report of
// what was removed and what was not into the output list. It never
// removes a drive root (of any drive of the drive map, and never the host
// root "/"), never follows a symbolic link and never enters another file
// system (tree_removal.h). The directory is resolved once from its drive's
// root, before the question, without following a symbolic link or leaving
// the drive's file system, and removed through the descriptors that
// resolution gave; after the question its path must still lead to that
// directory. It runs in a thread of its own (Deldir_Proc) and stops on
// sDelDirErr.
#pragma once

#include <cstdint>
#include <string_view>

#include "dirtools/tool_run.h"

namespace vyx {

class SearchSession;
struct ToolActivity;

struct DelDirTotals {
  uint64_t removed_directories = 0;
  uint64_t directories_not_removed = 0;
  uint64_t deleted_files = 0;
  uint64_t files_not_deleted = 0;
  // The directory was to be removed (the question was answered yes) and
  // is not gone whole: it could not be resolved or opened, it was moved or
  // replaced while the question was open, or something in it was left.
  bool failed = false;
  // The directory was refused (a drive root): nothing was removed.
  bool refused = false;
};

// The Run command: checks the typed directory (CheckToolDirectory) and
// starts RunDirDeleter in session.search_thread; its totals go to *result
// (when given) before the thread ends.
StartResult StartDirDeleter(SearchSession& session, ToolActivity& tools, std::string_view typed,
                            DelDirTotals* result = nullptr);

// Deldir_Proc's whole work in the calling thread: the tool's begin, the
// question, the refusal of drive roots, the removal and its report, the
// tool's end. A declined question or a refused directory removes nothing.
DelDirTotals RunDirDeleter(SearchSession& session, ToolActivity& tools, const ToolDirectory& dir);

// True when the directory is the root of a mapped drive (whichever letter
// names it) or the host root "/", compared by device and inode.
bool IsDriveRootDirectory(int dir_fd);

}  // namespace vyx
