// The lines written for one found file, as other parts of the program read
// them back: the file line (the full DOS name), its size and date lines and
// the 8.3 note, and for a text search the string, replacement, occurrence
// and count lines. Detail lines begin with two blanks, occurrence lines
// with "Line:", a replacement that was not written ends with
// kNotReplacedMark.
//
// Line numbers and offsets are 64-bit. A numeric field with precision 0
// shows the value 0 as blanks only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "records/result_records.h"

namespace vyx {

class LineBlock;
class SearchRun;
struct FileJob;
struct ListNode;

inline constexpr std::string_view kNot83Line = "Filename doesn't correspond to 8.3 Naming Convention";
inline constexpr std::string_view kNotReplacedMark = "!!! NOT REPLACED !!!";
inline constexpr std::string_view kOccurrenceLead = "Line:";

// "Line: %4lu  at Offset (DEC/HEX): %8lu / %6lX", each number with
// precision 0 (0 prints as blanks), the hexadecimal digits upper-case.
std::string OccurrenceLine(uint64_t line_number, uint64_t offset);
void AppendOccurrenceLine(std::string& out, uint64_t line_number, uint64_t offset);

// "%lu Occurence%s found": " " for a count of 1, else "s".
std::string CountLine(uint64_t count);
void AppendCountLine(std::string& out, uint64_t count);

// The shown replacement as it stands when the file was written, else
// followed by a blank and kNotReplacedMark.
std::string ReplacementLine(std::string_view shown_replacement, bool written);

// "File Size: %s / Allocated on Disk: %s" (text search) and the same with
// both texts right-aligned in 20 (file search without text). The texts are
// the job's size texts, or its numbers grouped with "," when they are empty.
std::string TextSearchSizeLine(const FileJob& job);
std::string FileSearchSizeLine(const FileJob& job);

// The three date lines ("  Last Write:  ", "  Last Access: ", "  Creation:    "
// followed by the national date and time) in the order of date_kind:
// kDateLastWrite: write, access, creation; kDateLastAccess: access, write,
// creation; kDateCreation: creation, write, access. Any other kind: none.
std::vector<std::string> DateLines(int32_t date_kind, const FileStamp& last_write,
                                   const FileStamp& last_access, const FileStamp& creation);

// Appends DateLines for the date kind of the search's size and date
// criteria, of a job or of a comparison-list node. 1 when all were added,
// 0 when the output list refused one (later ones are not offered).
int WriteDateLines(SearchRun& session, const FileJob& job);
int WriteDateLines(SearchRun& session, const ListNode& node);

// The file header block of a found file of a text search: the file line;
// the file to the details view and the results folder; then, as the
// criteria ask, the size line, the date lines and the 8.3 note. 1 when all
// lines were added, 0 when the output list refused one.
int WriteFileHeader(SearchRun& session, const FileJob& job);

// The lines of the file header block (the file line with its host path
// first) added to block; the details view and the results folder are left
// to the caller (ShowFoundFile).
void AddFileHeader(const SearchRun& session, const FileJob& job, LineBlock& block);

// The found file to the details view and the results folder.
void ShowFoundFile(SearchRun& session, const FileJob& job);

// The record of a found file, from what the walk read of it (its views
// point into job).
FileRecord FileRecordOf(const FileJob& job);

// True when found files go to the session's result sink only, not into
// the output list.
bool SinkTakesResults(const SearchRun& session);

}  // namespace vyx
