// The output list: every result line of a search or tool, the report lines
// framing them, the selection and the reversal state. The GUI list and the
// console printer are views over it; they pick up new lines in batches by
// generation (ChangeSince, LinesFrom) instead of one notification per line.
//
// Lines are bytes and are read back whole. Report lines are inserted at
// iListBoxIndex (the items before it are the report header) while result
// lines are appended below. A full list (capacity reached, or memory gone)
// sets all four stop requests so that the running search or tool ends.
//
// Every member is safe to call from any thread. Messages go through
// Desktop() and are never shown while the list's own lock is held.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mutex_sem.h"
#include "records/stop_requests.h"
#include "results/line_block.h"
#include "results/line_store.h"

namespace vyx {

// How the list changed since a view last looked.
struct OutputChange {
  uint64_t generation = 0;             // pass it to the next ChangeSince
  std::size_t count = 0;               // the item count now
  bool appendedOnly = false;           // true: only lines added at the end since then
  std::optional<std::size_t> selected; // the selection now
};

class OutputList {
 public:
  static constexpr std::size_t kDefaultCapacity = 5'000'000;

  // stops must outlive the list. capacity: the most lines the list holds.
  explicit OutputList(StopRequests& stops, std::size_t capacity = kDefaultCapacity);
  OutputList(const OutputList&) = delete;
  OutputList& operator=(const OutputList&) = delete;

  // Held by a text-search worker while it writes one file's whole block of
  // lines, so that blocks of different files never interleave. Single lines
  // of the walking thread are appended without it.
  MutexSem hOutputLBoxMainSem;

  // Adds text at the end. 1 on success; 0 when a stop request is set (the
  // line is dropped silently) or when the list cannot take it (message shown,
  // all stop requests set).
  int AppendOutputLine(std::string_view text);

  // Adds a file line: its shown text, and beside it the exact host path of
  // the file it names (host_path), which every later action on the line
  // uses (HostPathOf). Otherwise as AppendOutputLine.
  int AppendFileLine(std::string_view text, std::string_view host_path);

  // Adds every line of block at the end, each with its host path, under one
  // lock: the same as appending them one by one, and no other line can come
  // between them. 1 when all were added; 0 as AppendOutputLine (a full list
  // keeps the lines that fitted).
  int AppendBlock(const LineBlock& block);

  // Inserts text at iListBoxIndex (at the end when that lies beyond it) and
  // moves iListBoxIndex behind it; otherwise as AppendOutputLine.
  int InsertReportLine(std::string_view text);

  // While on, InsertReportLine also adds after a stop request (Cancel, a
  // failed path check), so that the end of a stopped search still completes
  // its report; a full list still refuses. The search end turns it on.
  void SetReportAfterStop(bool on);

  // The Reverse command: clears the stop requests, then shows the result
  // lines in the opposite order below the unchanged report header, keeps the
  // selected position and toggles iLBReverseState. Refuses, with a message,
  // an empty list and one that holds only the report header; a failure to
  // build the reversed list leaves the list as it was. 1 when reversed.
  int ReverseOutput();

  std::size_t ItemCount() const;

  // The whole line at index; nullopt past the end.
  std::optional<std::string> Line(std::size_t index) const;

  // Lines from index first on, at most max_count of them (fewer at the end).
  std::vector<std::string> LinesFrom(std::size_t first, std::size_t max_count = SIZE_MAX) const;

  // The host path kept beside the line at index; nullopt past the end and
  // for a line that names no file found on disk (report lines, detail
  // lines, and lines of tools that keep none).
  std::optional<std::string> HostPathOf(std::size_t index) const;

  // Calls visit with each line from index first on, in order, under the
  // list's lock (visit must not call back into the list): reads the whole
  // list without copying it.
  void ForEachLine(std::size_t first, const std::function<void(std::string_view)>& visit) const;

  // As ForEachLine, with the host path kept beside each line ("" for none).
  void ForEachEntry(std::size_t first,
                    const std::function<void(std::string_view text, std::string_view host_path)>& visit) const;

  // Index of the first line at or after from for which match holds.
  std::optional<std::size_t> FindLine(const std::function<bool(std::string_view)>& match,
                                      std::size_t from = 0) const;

  // As FindLine, with the host path kept beside each line ("" for none).
  std::optional<std::size_t> FindEntry(
      const std::function<bool(std::string_view text, std::string_view host_path)>& match,
      std::size_t from = 0) const;

  // Copies the line at index and its host path ("" for none) into text and
  // host_path, reusing their storage (a painter reads lines this way without
  // allocating once its buffers are large enough). False past the end.
  bool ReadEntry(std::size_t index, std::string& text, std::string& host_path) const;

  // Replaces the line at index; false past the end or without memory.
  bool SetLine(std::size_t index, std::string_view text);

  // Deletes the line at index; false past the end. A header line deleted
  // shortens the header; the selection follows its line (none if deleted).
  bool DeleteItem(std::size_t index);

  // Empties the list: no lines, no selection, iListBoxIndex 0.
  void Clear();

  // The selected index, or none. Select ignores an index past the end.
  std::optional<std::size_t> Selected() const;
  void Select(std::optional<std::size_t> index);

  // Where the next report line goes; the report start sets it to 0.
  std::size_t iListBoxIndex() const;
  void SetListBoxIndex(std::size_t index);

  // Length of the last line added (or offered while stopped).
  std::size_t usLBoxDrawLength() const;

  // 1 while the results are shown in reverse order; a new search clears it.
  int16_t iLBReverseState() const;
  void SetLBReverseState(int16_t state);

  std::size_t Capacity() const;
  void SetCapacity(std::size_t capacity);

  // Goes up with every change of the lines; cheap to poll.
  uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

  // The state now, and whether only appends happened after seen_generation.
  OutputChange ChangeSince(uint64_t seen_generation) const;

 private:
  enum class AddResult { Added, Stopped, Full, Failed };
  AddResult AddLocked(std::size_t position, std::string_view text, bool report, std::string_view host = {});
  int Report(AddResult result);
  enum class RefusalCheck { Fine, Empty, HeaderOnly };
  RefusalCheck CheckReversibleLocked() const;
  void ChangedLocked(bool appended_only);

  StopRequests& stops_;
  mutable std::mutex mutex_;
  LineStore lines_;
  std::size_t capacity_;
  std::size_t list_box_index_ = 0;
  std::size_t draw_length_ = 0;
  int16_t reverse_state_ = 0;
  bool report_after_stop_ = false;
  bool full_ = false;  // the list refused a line; cleared with the list or a reversal
  std::optional<std::size_t> selected_;
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> spare_wanted_{false};  // the lines want a chunk made ahead (AppendBlock)
  uint64_t reshaped_at_ = 0;  // generation of the last change that was not an append
};

}  // namespace vyx
