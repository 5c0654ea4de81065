// --format json: the results of a finished search as one JSON document on
// standard output, written file by file (the document is never held whole):
//   {"format": "vyx-results", "version": 1,
//    "request": {...},                       the search as it ran
//    "files": [{...}, ...],                  one object per found file
//    "duplicate_groups": [...], "extreme_lists": [...],
//    "other_lines": [...],                   result lines of no file
//    "report": {"lines": [...], "counts": {...}, "rows": [...]}}
// Texts that are not valid UTF-8 are written as {"bytes": "<base64>"}
// (cli/byte_text.h). The manual page vyxcli(1) describes every field.
#pragma once

#include <cstdio>

#include <nlohmann/json.hpp>

namespace vyx {

class SearchSession;

// The request of the session as it ran (drives, path, patterns, criteria,
// strings, mode).
nlohmann::ordered_json RequestJson(const SearchSession& session);

// The whole document for the session's finished search, to out.
void WriteJsonResults(const SearchSession& session, std::FILE* out);

}  // namespace vyx
