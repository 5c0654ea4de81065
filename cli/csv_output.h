// --format csv: the results of a search as CSV (RFC 4180 quoting, one
// record a line ended by a line feed) on standard output: a header, then
// one "file" row per found file (or directory: its type column tells), each
// followed by one "occurrence" row per occurrence of a text string in it
// (its whole line, and where the match starts and ends in it), and an
// "error" row per error shown. Stamps are ISO 8601 with nanoseconds and the
// zone's offset. Fields are bytes as the files and names hold them (a name
// that is not valid UTF-8 stays as it is); a field holding a comma, a
// double quote, a carriage return or a line feed is quoted. A field
// beginning with "=", "+", "-", "@", a tab or a carriage return (a found
// line can) gets a leading "'", so that a spreadsheet never takes a file's
// contents for a formula.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "records/result_sink.h"

namespace vyx {

// The header row's field names, in order.
inline constexpr std::string_view kCsvHeader =
    "record,index,dos_name,host_path,type,size,allocated,write,access,creation,duplicate_group,string,line,offset,"
    "found_line,match_start,match_end,message";

// field as a CSV field: behind a "'" when it begins like a formula, and
// quoted (with doubled quotes) when it needs to be.
std::string CsvField(std::string_view field);

// Gathers the rows of a search and writes them at its end.
class CsvPrinter final : public ResultSink {
 public:
  explicit CsvPrinter(bool takes_results) : takes_results_(takes_results) {}

  bool TakesResults() const override { return takes_results_; }
  void File(const FoundFile& found) override;
  void GroupStart(std::string_view kind, std::string_view heading) override;
  void Error(const ErrorRecord& error) override;

  // The header and the rows, to out.
  void Write(std::FILE* out);

 private:
  bool takes_results_;
  std::mutex mutex_;
  std::string rows_;
  std::size_t count_ = 0;
  int group_ = 0;  // the current duplicate group, from 1; 0 none
};

}  // namespace vyx
