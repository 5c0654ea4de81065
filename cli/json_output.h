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
#include <string>

#include <nlohmann/json.hpp>

namespace vyx {

class SearchSession;

// The directory tool a run was, when it was one (--dir-report, --delete-dir):
// its mode name and the directory as typed. Without a mode the run was a
// search.
struct ToolRequest {
  const char* mode = nullptr;  // "dir-report" or "delete-dir"
  std::string directory;
  bool empty_only = false;  // --dir-report --empty-only
};

// The request of the session as it ran (mode, drives, path, patterns,
// criteria, strings; the directory of a directory tool).
nlohmann::ordered_json RequestJson(const SearchSession& session, const ToolRequest& tool = {});

// The whole document for the session's finished search or tool, to out.
void WriteJsonResults(const SearchSession& session, std::FILE* out, const ToolRequest& tool = {});

}  // namespace vyx
