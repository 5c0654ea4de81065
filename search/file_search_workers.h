// The text-search workers: a pool of threads that searches the matched
// files while the walk goes on. The walking thread admits each file
// (admission.h), hands it to the pool and counts it started; a worker loads
// and searches it (file_loading.h) at normal priority, gives back its slot and
// counts it ended, which wakes whoever waits on session.thread_end.
//
// Workers are started as files arrive, up to the threads limit in force and
// at most the pool's worker cap; admitted files beyond the idle workers wait
// in a queue, which the admission rule bounds by the threads limit. A file
// dequeued after a stop request (sErr) is not searched but still counts as
// ended, so the walk's wait for its root always returns.
//
// Wake-ups cost more than searching a small file, so both directions are
// batched. An idle worker is woken when no worker is busy or a few files
// have piled up (a busy worker always comes back for the queue, so nothing
// waits for ever), and all of them before the walk itself waits. A walk
// that waits for a slot is woken once a quarter of the limit is free, not
// at every file's end; the admission rule itself is unchanged.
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
  // Installs the pool as session.start_file_job (replacing what was there)
  // for its lifetime. Make it before the walk and destroy it after the walk
  // has ended; the session must outlive it.
  explicit FileSearchWorkers(SearchSession& session, std::size_t worker_cap = DefaultWorkerCap());
  // Empties session.start_file_job, lets the workers finish (or, after a
  // stop request, drop and count) every admitted file, and joins them.
  ~FileSearchWorkers();
  FileSearchWorkers(const FileSearchWorkers&) = delete;
  FileSearchWorkers& operator=(const FileSearchWorkers&) = delete;

  // The file filter's hand-off, in the walking thread: waits for a slot,
  // then hands the job to a worker and counts it started. Returns when the
  // job is running or queued, or has been dropped (a stop request). When no
  // worker can be started at all, reports it and sets sErr.
  void StartFileJob(std::unique_ptr<FileJob> job);

  // How many times the walking thread found no free slot and had to wait.
  uint64_t AdmissionWaits() const { return admission_waits_.load(); }

 private:
  void WaitForSlot(FileJob& job);
  // Queues the job, starting a worker when none is idle; false when no
  // worker exists and none can be started.
  bool HandOff(std::unique_ptr<FileJob>& job, int32_t threads_limit);
  // One worker: takes jobs until the pool closes and the queue is empty.
  void WorkerLoop();
  // True when an idle worker should be woken for the queue (mutex_ held).
  bool WorkerWanted() const;
  // Wakes the idle workers while files are queued.
  void WakeIdleWorkers();

  SearchSession& session_;
  const std::size_t worker_cap_;
  std::atomic<uint64_t> admission_waits_{0};
  // A worker that ends a file wakes session.thread_end only when at most
  // this many files still run: the walk lowers it while it waits for a slot.
  std::atomic<uint64_t> wake_walk_at_{UINT64_MAX};

  std::mutex mutex_;  // guards the members below
  std::condition_variable work_ready_;
  std::deque<std::unique_ptr<FileJob>> queue_;
  std::size_t idle_ = 0;  // workers waiting for a job
  bool closing_ = false;
  std::vector<std::jthread> workers_;
};

}  // namespace vyx
