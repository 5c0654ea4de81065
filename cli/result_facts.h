// What the machine-readable outputs say about a search beyond its output
// lines: the facts of each found file (size and dates, as a directory
// listing gives them) and what the reader of the output list must know
// of the session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/result_entries.h"
#include "platform/dos_types.h"

namespace vyx {

class SearchSession;

struct FileFacts {
  const char* type = "file";  // "file", "directory", "link" or "other"
  uint64_t size = 0;
  uint64_t allocated = 0;
  std::string write, access, creation;  // ISO 8601 local time with its UTC offset
};

// The facts of the file at host_path (a symbolic link itself) as the
// platform lists it now; nullopt when it is gone.
std::optional<FileFacts> ReadFileFacts(const std::string& host_path);

// A packed date and time as "YYYY-MM-DDTHH:MM:SS+hh:mm" (local time).
std::string IsoTimestamp(const FileStamp& stamp);

// The reader's context for the session's finished search.
ResultContext ResultContextOf(const SearchSession& session);

// "files", "text", "duplicates", "extreme", "config-check" or "dirs-only".
const char* SearchModeName(const SearchSession& session);

}  // namespace vyx
