// --format json: the results of a search as one JSON document on standard
// output, written when the search has ended:
//   {"format": "vyx-results", "version": 2,
//    "request": {...},                       the search as it ran, its strings as typed
//    "files": [{...}, ...],                  one object per found file or listed directory
//    "duplicate_groups": [...], "extreme_lists": [...],
//    "other_lines": [...],                   result lines of no file
//    "errors": [{"message": ..., "path": ...}, ...],
//    "report": {"lines": [...], "counts": {...}, "rows": [...]}}
// A file object holds its facts as the walk read them (stamps at full
// precision, ISO 8601 with nanoseconds and the zone's offset), the strings
// found in it and each occurrence with its whole line and the match's
// start and end within it. Texts that are not valid UTF-8 are written as
// {"bytes": "<base64>"} (cli/byte_text.h). The manual page vyxcli(1)
// describes every field.
#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/result_sink.h"
#include "records/text_search.h"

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
// criteria, strings; the directory of a directory tool). A string's text is
// typed[slot] when that is not empty (the search upper-cases the strings it
// compares without case).
nlohmann::ordered_json RequestJson(const SearchSession& session, const ToolRequest& tool = {},
                                   const PerString<std::string>& typed = {});

// Gathers the records of a search and writes the document at its end.
class JsonDocumentPrinter final : public ResultSink {
 public:
  struct Group {
    int number = 0;                  // from 1, in list order
    std::string kind;                // "name", "size" or "contents"
    std::string heading;             // the group's heading line
    std::vector<std::size_t> files;  // indexes of its files
  };

  // Made before the search starts: it keeps the strings as typed.
  // takes_results: the output list keeps no result blocks.
  JsonDocumentPrinter(const SearchSession& session, ToolRequest tool, bool takes_results);

  bool TakesResults() const override { return takes_results_; }
  void File(const FoundFile& found) override;
  void GroupStart(std::string_view kind, std::string_view heading) override;
  void Error(const ErrorRecord& error) override;

  // The whole document for the session's finished search or tool, to out.
  void Write(const SearchSession& session, std::FILE* out);

 private:
  ToolRequest tool_;
  bool takes_results_;
  PerString<std::string> typed_;
  PerString<bool> replacement_due_{};
  std::mutex mutex_;
  std::string files_;  // the file objects written so far
  std::size_t count_ = 0;
  std::vector<Group> groups_;
  nlohmann::ordered_json errors_ = nlohmann::ordered_json::array();
};

}  // namespace vyx
