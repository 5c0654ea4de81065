// Writing a file's replaced text back, once its scan is over and its
// condition holds. Runs while the caller holds the output list's
// hOutputLBoxMainSem, so that the questions and writes of different files
// never overlap.
//
// The file written is the one the walk found (its directory and name),
// never one found by reading its shown DOS text back. The write itself
// (platform/file_rewrite.h) never loses the old text, a hard link, the
// owner or another process's writes. A symbolic link is written through
// only when the file it names lies inside the searched start directory;
// one run writes each file (device and inode) at most once.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyx {

class SearchRun;
struct FileJob;

// Where the replacements of one file stand when its scan is over.
struct ChangedText {
  std::string_view text;      // the file's whole text after the replacements
  uint64_t replacements = 0;  // occurrences replaced in memory
  bool bound_error = false;   // a replacement found no room: the file is never written
  bool scan_failed = false;   // a regular expression failed (match limit): the file is never written
};

// Writes changed.text over job's file. Returns true when the file was
// written. Nothing is written and false comes back when nothing was
// replaced or a bound error stopped the scan; when this run wrote the file
// already; when the user answers No; when the user answers Cancel (sErr is
// set: the whole search stops); when the file is a link out of the searched
// tree; when the file cannot be opened for writing (missing, read-only
// attribute, no write permission, not a regular file: reported with
// ReportOpenError); when writing it fails (ReportWriteError; both reports
// only with the job's "WarnOnAccessDenied" option); or when another process
// changed the file since it was loaded (always reported); when the
// session keeps originals for undo and this one cannot be kept, as the
// session's undo recorder decides (a refusal or a No stops the run).
bool WriteBack(SearchRun& session, const FileJob& job, const ChangedText& changed);

}  // namespace vyx
