// The text search of one file held in memory, step by step: scan for the
// text strings, evaluate their condition, write the file's block of lines
// under the output list's block lock, then count the file in the report.
#pragma once

#include <cstddef>
#include <span>

#include "results/entry_writers.h"
#include "results/line_block.h"
#include "text/occurrence_scan.h"
#include "text/prepared_strings.h"
#include "text/write_back.h"

namespace vyx {

class SearchRun;
struct FileJob;

// How the strings are found. Both give exactly the same result lines.
enum class ScanMethod {
  // Plain and hex strings with memchr; special strings and replacement runs
  // byte by byte, with Jokers that remember where their next element was
  // found, found-line windows kept from one occurrence to the next, and the
  // finished beginning of a changed text set apart.
  Fastest,
  // Every position tried for every string, every Joker walking its line,
  // every window collected afresh, the whole text moved at each
  // replacement: the reference.
  ByteByByte,
};

// The display takes a line's end as its line feed or the text's last byte;
// the scan takes the text's size when no line feed follows.
uint64_t DisplayLineEnd(std::string_view text, uint64_t line_start, uint64_t scan_line_end);

// Takes occurrence o of text into match (its string, line and display line
// end; the string marked as found), adds its occurrence line and sets the
// found-line window's matched and replacement lengths; the caller then adds
// the found-line display.
void RecordOccurrence(FileMatchState& match, const PreparedStrings& strings, const Occurrence& o, std::string_view text);

// When the session's result sink wants lines: occurrence o of text (a part
// of the file from byte match.base_offset on) as a record with its whole
// line, kept in match.records.
void KeepOccurrenceRecord(const SearchRun& session, FileMatchState& match, const Occurrence& o, SplitText text);

// Searches the last `size` bytes of buffer (the file's text) for the
// strings of the session's TextSearch (the slots below iTxtSrchUpBound; the
// metacharacters of job.context.metacharacters, the defaults when it is
// null). In a replacement run each occurrence of a string with a
// replacement is replaced at once in the buffer, growing into the bytes in
// front of the text, and the scan goes on in the changed text; when the
// changed text is ready it is written back (WriteBack) before the file's
// lines. When the condition holds and no stop is requested, writes under
// hOutputLBoxMainSem: the file header block, then per found string its
// string line, replacement line (marked as not replaced unless the file was
// written), occurrence lines (each followed by its found-line display when
// "DispFoundLine" is on, and by the changed line "<=" when the file was
// written) and, when some string wants every occurrence, its count line;
// then counts the file with CountFile. Returns true when the file's block
// was written.
bool SearchBuffer(SearchRun& session, FileJob& job, std::span<char> buffer, std::size_t size,
                  ScanMethod method = ScanMethod::Fastest);

// The strings a file is scanned for: those the running search prepared,
// else (a file searched outside a search run) prepared here into own.
const PreparedStrings& SearchStrings(const SearchRun& session, PreparedStrings& own);

// The scan of SearchBuffer on its own: finds `strings` in the last `size`
// bytes of buffer, records in match what each found string will list (its
// occurrence lines with their displays, "<=" lines included) and, in a
// replacement run, changes the text in memory. Returns the text after the
// scan, in one piece at the end of buffer. Writes nothing to the output
// list or the file.
ChangedText ScanText(SearchRun& session, const FileJob& job, const PreparedStrings& strings,
                     std::span<char> buffer, std::size_t size, FileMatchState& match,
                     ScanMethod method = ScanMethod::Fastest);

// What a worker keeps from one file to the next: the scan state with its
// occurrence lists, and the block of the file's output lines.
struct WorkerLines {
  FileMatchState match;
  LineBlock block;
};

// Shows that a regular expression failed in job's file (its match limit)
// and counts the file as left out.
void ReportRegexFailure(SearchRun& session, const FileJob& job, const ScanFailure& failure);

// The calling thread's WorkerLines.
WorkerLines& ThisWorkersLines();

// The end of a file's search without a replacement: when no stop is
// requested and the condition holds for lines.match, writes the file's
// block (under hOutputLBoxMainSem) and counts the file. True when written.
bool ListFoundFile(SearchRun& session, FileJob& job, const PreparedStrings& strings, WorkerLines& lines);

}  // namespace vyx
