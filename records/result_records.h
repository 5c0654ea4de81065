// The results of a search or directory tool as records, as the engine hands
// them to a result sink (records/result_sink.h): what the printers of the
// console front end format, where the output list holds the same results
// as text lines. Texts are bytes as the file system and the files hold
// them; the views in a record are valid only during the call that hands
// it over.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_entry.h"

namespace vyx {

// What a directory entry is: "file", "directory", "link" or "other"
// (mode 0: not known, nullptr).
inline const char* EntryTypeName(uint32_t mode) {
  if (mode == 0) return nullptr;
  if (S_ISREG(mode)) return "file";
  if (S_ISDIR(mode)) return "directory";
  if (S_ISLNK(mode)) return "link";
  return "other";
}

// One found file (or, for the directory tools, one listed directory).
struct FileRecord {
  std::string_view host_path;  // the file itself
  std::string_view dos_name;   // the file line as shown
  bool details_known = false;  // false: the walk read no details (sizes and stamps are unset)
  uint32_t mode = 0;           // host st_mode (type and permissions); 0: not known
  uint64_t size = 0;           // bytes
  uint64_t allocated = 0;      // bytes on disk
  ExactStamps stamps;          // write, access, creation at full precision
};

// A directory that a directory tool lists: its type, no details.
inline FileRecord DirectoryRecord(std::string_view dos_name, std::string_view host_path) {
  FileRecord record;
  record.host_path = host_path;
  record.dos_name = dos_name;
  record.mode = S_IFDIR;
  return record;
}

// One occurrence of a text string in a found file: where it stands and the
// whole line that holds it (without its line feed).
struct OccurrenceRecord {
  int string_number = 0;    // 1-5
  uint64_t line = 0;        // line number, from 1
  uint64_t offset = 0;      // byte offset of the match in the file
  std::string line_text;    // the line's bytes
  std::size_t match_start = 0;  // the match within line_text: [match_start, match_end)
  std::size_t match_end = 0;
};

// A found file with the occurrences listed for it, in file order per string.
struct FoundFile {
  FileRecord file;
  std::span<const OccurrenceRecord> occurrences;
  // Per string (1-5): found in this file, and its replacement written.
  std::span<const int32_t> strings_found;
  bool replacement_written = false;
  // A file of a duplicate group with the search path check: whether its
  // directory is in a search path.
  std::optional<bool> in_search_path = std::nullopt;
};

// A found file without occurrences (a file search, a listing).
inline FoundFile FileOnly(const FileRecord& record) {
  FoundFile found;
  found.file = record;
  return found;
}

// An error while searching: the message as the user would read it, and the
// file or directory it concerns when there is one.
struct ErrorRecord {
  std::string_view message;
  std::string_view path;
};

}  // namespace vyx
