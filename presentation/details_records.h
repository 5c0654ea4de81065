// The records of the details view: one per found file, with the texts of
// its columns ("Name", "Last Write", "Last Access", "Creation", "Size",
// "Allocated") and the file's exact host path. Search threads add records
// while the view is open; the view takes them in batches in its own thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace vyx {

struct FileJob;
class OutputList;
struct StopRequests;

struct DetailsRecord {
  std::string name;       // the file's shown DOS name, as its output line
  std::string host_path;  // the file itself
  std::string last_write;
  std::string last_access;
  std::string creation;
  std::string size;       // grouped with ","
  std::string allocated;  // grouped with ","
  friend bool operator==(const DetailsRecord&, const DetailsRecord&) = default;
};

// The record of a found file: dates as the national settings write them,
// sizes as grouped numbers.
DetailsRecord MakeDetailsRecord(const FileJob& job);

// The records of the files the output list names now (its lines kept with
// a host path), in list order, each with the file's details as they are
// now; a file gone since, a directory and a second line of the same file
// give none. A view opened after files were found starts from these.
std::vector<DetailsRecord> RecordsOfListedFiles(const OutputList& list);

// Found files on their way to the details view. Any thread may call it.
class DetailsFeed {
 public:
  // The view is open (records are taken) or not (nothing is kept).
  void SetOpen(bool open);
  bool Open() const { return open_.load(std::memory_order_acquire); }

  // Keeps the record of job, unless the view is closed or the search is
  // being stopped.
  void Add(const FileJob& job, const StopRequests& stops);

  // The records kept since the last call, in the order they came.
  std::vector<DetailsRecord> Take();

  // Forgets the records not taken yet.
  void Clear();

 private:
  std::atomic<bool> open_{false};
  std::mutex mutex_;
  std::vector<DetailsRecord> pending_;  // under mutex_
};

}  // namespace vyx
