// Undoing a replacement run from the undo store: each file the run wrote
// gets its original bytes back only when it still holds exactly what the
// run wrote (the same device and inode, size and SHA-256). Anything else —
// a file changed, replaced, removed or turned into a link since, a folder
// on the way that is a link now — is left as it is and listed as not
// restored, with the reason.
//
// The folder of each file is opened component by component from "/"
// without following a link (the manifest holds its real path); the file is
// looked at through that folder without following a link, and rewritten
// through it by the same safe rewrite as the replacement (owner, mode,
// hard links and extended attributes kept). Restored files leave the run;
// a run with nothing left is removed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/undo_store.h"

namespace vyx {

struct UndoFileResult {
  std::string shown;  // the file's name as reports show it
  bool restored = false;
  std::string why;  // not restored: the reason
};

struct UndoOutcome {
  std::string run_id;
  std::vector<UndoFileResult> files;
  std::string error;  // the run could not be undone at all (nothing was tried)

  bool AllRestored() const;
  std::size_t RestoredCount() const;
};

// Undoes the run `id` of the store; an empty id names the newest run.
UndoOutcome UndoReplacementRun(const UndoStore& store, std::string_view id);

// The report of an undo: a line naming the run, then "restored: NAME" and
// "not restored: NAME (why)" lines in the run's order, and a count line.
std::string UndoReportText(const UndoOutcome& outcome);

// One line a run for a list of the store's runs: its id, its start as
// local time ("2026-12-18 11:06:31"), its files and its bytes.
std::string UndoRunLine(const UndoRunInfo& run);

// The question before an undo: it names the run, its start and its files.
std::string UndoQuestion(const UndoRunInfo& run);

// The start of a run as local time text "2026-12-18 11:06:31".
std::string UndoRunStartText(int64_t started);

}  // namespace vyx
