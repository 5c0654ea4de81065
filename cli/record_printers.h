// The printers of the streaming formats, as result sinks: they take every
// found file from the engine as it is listed and write it to standard output
// at once, keeping nothing.
//   --format paths: the host path of each file (or listed directory), a
//     line feed (or with --null a NUL byte) after it.
//   --format jsonl: one JSON object per line: "begin" (the file and its
//     facts), a "match" per occurrence, "end" per file, and at the end a
//     "summary"; an "error" for each error shown. Texts that are not valid
//     UTF-8 are written as {"bytes": "<base64>"}.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/stream_writer.h"
#include "records/result_sink.h"

namespace vyx {

class SearchSession;

class PathsPrinter final : public ResultSink {
 public:
  // takes_results: the output list keeps no result blocks.
  PathsPrinter(StreamWriter& out, char separator, bool takes_results)
      : out_(out), separator_(separator), takes_results_(takes_results) {}

  bool TakesResults() const override { return takes_results_; }
  bool NeedsDetails() const override { return false; }
  bool NeedsLines() const override { return false; }
  void File(const FoundFile& found) override;

  uint64_t files() const { return files_.load(); }

 private:
  StreamWriter& out_;
  char separator_;
  bool takes_results_;
  std::atomic<uint64_t> files_{0};
};

class JsonLinesPrinter final : public ResultSink {
 public:
  JsonLinesPrinter(StreamWriter& out, bool takes_results) : out_(out), takes_results_(takes_results) {}

  bool TakesResults() const override { return takes_results_; }
  void File(const FoundFile& found) override;
  void GroupStart(std::string_view kind, std::string_view heading) override;
  void Error(const ErrorRecord& error) override;

  // The summary line: files and occurrences printed, the search's counts,
  // its time.
  void Finish(const SearchSession& session, double elapsed_seconds);

  uint64_t files() const { return files_.load(); }

 private:
  StreamWriter& out_;
  bool takes_results_;
  std::atomic<uint64_t> files_{0};
  std::atomic<uint64_t> occurrences_{0};
  std::atomic<uint64_t> errors_{0};
  std::atomic<uint64_t> groups_{0};
};

// The facts of a file record as the members of a JSON object, each
// followed by a comma: "type", "size", "allocated", "write", "access",
// "creation" (null when the walk read no details).
void AppendFileFactsJson(std::string& out, const FileRecord& file);

}  // namespace vyx
