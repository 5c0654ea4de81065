// The text-search workers: a pool of threads that searches the matched
// files while the walk goes on.
//
// The walking thread gathers the files of a directory and hands them to
// the pool's queue in one batch (session.flush_file_jobs, called after each
// directory and before the walk waits for its root; at the latest every
// kBatchMax files) and goes on walking: the queue holds up to kQueueMax
// files, so the walk stays ahead of the searches whatever the threads
// limit. The pool runs at most
// min(threads limit in force, worker cap) workers. A worker takes the file
// at the head of the queue when the admission rule (admission.h) lets it
// start, counts it started (ulThreadCount), loads and searches it
// (file_loading.h), gives back its memory reservation and counts it ended.
// Files are started in the order they were found. Everything runs at
// normal priority.
//
// Files waiting in the queue are counted in ulJobsQueued: the walk's wait
// at the end of a root waits until that is 0 and every started file has
// ended. After a stop request (sErr) the queued files are dropped
// uncounted.
//
// Wake-ups cost more than searching a small file, so they are batched: an
// idle worker is woken once per batch, and it wakes the next while files
// are left (a busy worker comes back for the queue before it sleeps); a
// walk that found the queue full is woken when half of it is free. The records of
// searched files are recycled for the walk's next files (new_file_job).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vyx {

class SearchSession;
struct FileJob;

// The default worker cap: twice the hardware threads (at least 2). Matching
// is bound by the processors; the second half keeps them busy while other
// workers wait for the disk.
std::size_t DefaultWorkerCap();

class FileSearchWorkers {
 public:
  // Files the queue holds before the walk waits. Enough for the walk to stay
  // far ahead (it is woken when half of them are searched), few enough that
  // the waiting records cost little memory.
  static constexpr std::size_t kQueueMax = 1024;
  // Searched records kept for the walk's next files.
  static constexpr std::size_t kFreeMax = 256;
  // Files the walk gathers at most before it hands them over.
  static constexpr std::size_t kBatchMax = 64;

  // Installs the pool as session.start_file_job, flush_file_jobs and
  // new_file_job (replacing what was there) for its lifetime. Make it
  // before the walk and destroy it after the walk has ended; the session
  // must outlive it.
  explicit FileSearchWorkers(SearchSession& session, std::size_t worker_cap = DefaultWorkerCap());
  // Empties both hooks, lets the workers finish (or, after a stop request,
  // drop) every queued file, and joins them.
  ~FileSearchWorkers();
  FileSearchWorkers(const FileSearchWorkers&) = delete;
  FileSearchWorkers& operator=(const FileSearchWorkers&) = delete;

  // The file filter's hand-off, in the walking thread: adds the job to the
  // walk's batch (counted in ulJobsQueued) and returns; a full batch is
  // handed over. After a stop request the job is dropped.
  void StartFileJob(std::unique_ptr<FileJob> job);

  // Hands the walk's batch to the queue (waiting while the queue is full).
  // When no worker can be started at all, reports it and sets sErr.
  void Flush();

  // A record for the walk's next file: a recycled one when there is one.
  std::unique_ptr<FileJob> NewFileJob();

  // How many files had to wait at the head of the queue for the admission
  // rule (memory), each counted once.
  uint64_t AdmissionWaits() const { return admission_waits_.load(); }

 private:
  // Queues the batch, starting workers while none is idle; false when no
  // worker exists and none can be started (the batch is then dropped).
  bool HandOff(int32_t threads_limit);
  // One worker: takes jobs until the pool closes and the queue is empty.
  void WorkerLoop();
  // The head of the queue may start now (mutex_ held); prepares its
  // reservation the first time it is looked at.
  bool HeadAdmitted();
  // A searched (or dropped) record back to the pool (mutex_ held).
  void Recycle(std::unique_ptr<FileJob> job);

  SearchSession& session_;
  const std::size_t worker_cap_;
  std::atomic<uint64_t> admission_waits_{0};

  std::mutex mutex_;  // guards the members below
  std::condition_variable work_ready_;
  std::condition_variable room_ready_;  // the walk waits here for a free place in the queue
  std::deque<std::unique_ptr<FileJob>> queue_;
  std::vector<std::unique_ptr<FileJob>> free_;  // recycled records
  std::size_t idle_ = 0;   // workers waiting for a job
  std::size_t running_ = 0;  // workers with a job in hand
  bool head_prepared_ = false;  // the head's reservation is made
  bool head_waited_ = false;    // the head was counted in admission_waits_
  bool walk_waiting_ = false;
  bool closing_ = false;
  std::vector<std::jthread> workers_;

  // Only the walking thread touches these: its batch of files, and records
  // for its next files (refilled from free_ while it holds the lock anyway).
  std::vector<std::unique_ptr<FileJob>> batch_;
  int32_t batch_limit_ = 1;  // the threads limit in force for the batch
  std::vector<std::unique_ptr<FileJob>> walk_records_;
};

}  // namespace vyx
