// The per-string result lines of a text search, and the per-file scan state
// they are built from. While a file is scanned, each occurrence adds its
// occurrence line and its found-line display to the string's occurrence
// list; when the scan is over and the file is listed, each found string
// comes out as: string line, replacement line, its occurrence list (each
// occurrence line followed by its display lines), count line.
//
// The writers that append to the output list are called while the caller
// holds the output list's hOutputLBoxMainSem, so that the blocks of
// different files never interleave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/result_records.h"
#include "records/text_search.h"
#include "results/line_block.h"
#include "results/line_window.h"

namespace vyx {

class SearchRun;

// What the scan of one file knows about where it stands and what it found.
// Owned by the thread that scans it; Reset makes it fresh for the next file
// while its line blocks keep their memory.
struct FileMatchState {
  std::size_t current_string = 0;  // index (0-4) of the string being tried or written
  uint64_t line_number = 1;        // line of the current position, from 1
  uint64_t position = 0;           // current position: offset from the start of the text
  uint64_t line_start = 0;         // first byte of the current line
  uint64_t line_end = 0;           // line feed ending the current line, or the last byte
  PerString<int32_t> found{};              // 1: the string occurred at least once
  PerString<LineBlock> occurrences;        // each string's lines, listed after the scan
  PerString<uint64_t> occurrence_count{};  // occurrences recorded per string
  bool replacement_written = false;        // the file's changed text was written back
  LineWindow window;                       // lines of the last found-line display
  // Lines are numbered and offsets counted from these: the scan of a file
  // read piece by piece sees a part of it at a time, whose first byte is
  // byte `base_offset` of the file and lies on line `base_line`.
  uint64_t base_offset = 0;
  uint64_t base_line = 0;
  // The occurrences as records with their whole lines, kept only while a
  // result sink wants them (KeepOccurrenceRecord), in the order they were
  // found.
  std::vector<OccurrenceRecord> records;

  // Fresh for the next file; the memory of the line blocks stays.
  void Reset();
};

// The occurrence line of the current string at the current line number and
// position, added to the string's occurrence list; its count goes up by 1.
// False when the line could not be stored (message shown; still counted).
bool AddOccurrenceLine(FileMatchState& match);

// When some string wants every occurrence (iAllGlobal is 1) and the current
// string was found: its count line, added to its occurrence list. True when
// a line was added.
bool AddCountLine(SearchRun& session, FileMatchState& match);

// When the current string was found: its string line and, when it has a
// replacement, the replacement line (marked as not replaced unless the
// file's replacement was written), added to block.
void AddStringLines(const SearchRun& session, const FileMatchState& match, LineBlock& block);

// When the current string was found: its occurrence list added to block, in
// order; without the "<=" lines when the file's replacement was not written.
void AddStringList(const FileMatchState& match, LineBlock& block);

// AddStringLines and AddStringList straight into the output list. 1 when
// all were added (or none was due), 0 when the output list refused one.
int WriteStringLines(SearchRun& session, const FileMatchState& match);
int WriteStringList(SearchRun& session, const FileMatchState& match);

// With "DispFoundLine" on: the display of the line holding the current
// occurrence of `text` ("=>", found text of window.matched_length bytes at
// the current position; the line from line_start to line_end), with
// "ContextLines" lines around it ("+ "), added to the current string's
// occurrence list. Nothing when the option is off. The lines around it are
// remembered in match.window for the next occurrence on the same line
// (CollectLines).
void AddFoundLine(SearchRun& session, FileMatchState& match, SplitText text);

// With "DispFoundLine" on: the display of the current line after an
// in-memory replacement ("<=", found text of window.replacement_length
// bytes), put into the current string's occurrence list right after its
// last "=>" line (at the end when there is none).
void AddReplacedLine(SearchRun& session, FileMatchState& match, SplitText text);

}  // namespace vyx
