// Writing a file's replaced text back, once its scan is over and its
// condition holds. Runs while the caller holds the output list's
// hOutputLBoxMainSem, so that the questions and writes of different files
// never overlap.
//
// The file is never rewritten in place: the new text goes to a temporary
// file in the same directory, is flushed, takes the original's permission
// bits (and owner where permitted) and is renamed over it. Whatever step
// fails, the original stays as it was. A symbolic link keeps being a link:
// the file it names is replaced. A file with further hard links is
// replaced under this name only; the other names keep the old contents.
#pragma once

#include <cstdint>
#include <string_view>

namespace vyx {

class SearchSession;
struct FileJob;

// Where the replacements of one file stand when its scan is over.
struct ChangedText {
  std::string_view text;      // the file's whole text after the replacements
  uint64_t replacements = 0;  // occurrences replaced in memory
  bool bound_error = false;   // a replacement found no room: the file is never written
};

// Writes changed.text over job's file (job.context.file_name, a DOS path).
// Returns true when the file was written. Nothing is written and false
// comes back when nothing was replaced or a bound error stopped the scan;
// when the user answers No; when the user answers Cancel (sErr is set: the
// whole search stops); when the file cannot be opened for writing (missing,
// read-only attribute, no write permission, not a regular file: reported
// with ReportOpenError); or when writing it fails (ReportWriteError). Both
// reports are shown only with the job's "WarnOnAccessDenied" option.
bool WriteBack(SearchSession& session, const FileJob& job, const ChangedText& changed);

}  // namespace vyx
