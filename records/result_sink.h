// Where the engine hands every result of a search as it is found: the
// printers of the console front end (JSON Lines, plain paths, JSON, CSV)
// are sinks. The output list keeps its text lines as before unless the sink
// takes the results over (a streaming printer): then the output list keeps
// only the report.
//
// A sink is called from the walking thread and from every text-search
// worker at once; it orders and guards its own output.
#pragma once

#include <string_view>

#include "records/result_records.h"

namespace vyx {

class ResultSink {
 public:
  virtual ~ResultSink() = default;

  // True: found files go only to the sink, not into the output list (whose
  // result blocks would otherwise grow with the results).
  virtual bool TakesResults() const { return false; }
  // True: the walk reads every found file's details (type, sizes, stamps).
  virtual bool NeedsDetails() const { return true; }
  // True: each occurrence comes with its whole line.
  virtual bool NeedsLines() const { return true; }

  // A found file with its occurrences, once the file is listed.
  virtual void File(const FoundFile& found) = 0;
  // A duplicate group begins: its kind ("name", "size" or "contents") and
  // its heading line. The files handed over after it belong to it.
  virtual void GroupStart(std::string_view /*kind*/, std::string_view /*heading*/) {}
  // An error message shown while searching.
  virtual void Error(const ErrorRecord&) {}
};

}  // namespace vyx
