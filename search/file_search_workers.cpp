#include "search/file_search_workers.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "search/admission.h"
#include "search/file_loading.h"
#include "search/search_session.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Takes the queue's lock, trying a few times before sleeping on it: a
// worker holds it only to take the next file, which is shorter than a
// sleep and a wake-up.
void LockQueue(std::unique_lock<std::mutex>& lock) {
  for (int tries = 0; tries < 100; ++tries) {
    if (lock.try_lock()) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  lock.lock();
}

// A record made like new, keeping the memory of its texts.
void ResetForReuse(FileJob& job) {
  FileJob fresh;
  fresh.context.file_name = std::move(job.context.file_name);
  fresh.host_path = std::move(job.host_path);
  fresh.host_name = std::move(job.host_name);
  fresh.context.file_name.clear();
  fresh.host_path.clear();
  fresh.host_name.clear();
  job = std::move(fresh);
}

}  // namespace

std::size_t DefaultWorkerCap() { return std::max<std::size_t>(2, 2 * std::thread::hardware_concurrency()); }

FileSearchWorkers::FileSearchWorkers(SearchSession& session, std::size_t worker_cap)
    : session_(session), worker_cap_(std::max<std::size_t>(worker_cap, 1)) {
  session_.start_file_job = [this](std::unique_ptr<FileJob> job) { StartFileJob(std::move(job)); };
  session_.new_file_job = [this] { return NewFileJob(); };
  session_.flush_file_jobs = [this] { Flush(); };
}

FileSearchWorkers::~FileSearchWorkers() {
  Flush();
  session_.start_file_job = nullptr;
  session_.new_file_job = nullptr;
  session_.flush_file_jobs = nullptr;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  work_ready_.notify_all();
  room_ready_.notify_all();
  std::vector<std::jthread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  workers.clear();  // joins; each worker first empties the queue
}

std::unique_ptr<FileJob> FileSearchWorkers::NewFileJob() {
  if (walk_records_.empty()) return std::make_unique<FileJob>();
  std::unique_ptr<FileJob> job = std::move(walk_records_.back());
  walk_records_.pop_back();
  return job;
}

void FileSearchWorkers::Recycle(std::unique_ptr<FileJob> job) {
  if (!job || free_.size() >= kFreeMax) return;
  ResetForReuse(*job);
  free_.push_back(std::move(job));
}

void FileSearchWorkers::StartFileJob(std::unique_ptr<FileJob> job) {
  if (!job) return;
  SearchState& st = session_.state;
  if (st.stop.sErr != 0) return;  // dropped uncounted
  const WorkingOptions& options = job->context.options ? *job->context.options : st.options;
  batch_limit_ = EffectiveThreadsLimit(options, ReplacementActive(st));
  st.ulJobsQueued.fetch_add(1);
  batch_.push_back(std::move(job));
  if (batch_.size() >= kBatchMax) Flush();
}

void FileSearchWorkers::Flush() {
  if (batch_.empty()) return;
  if (!HandOff(batch_limit_)) session_.state.stop.sErr = 1;  // not a single worker could be started
}

bool FileSearchWorkers::HandOff(int32_t threads_limit) {
  SearchState& st = session_.state;
  std::unique_lock lock(mutex_);
  if (queue_.size() >= kQueueMax) {
    // The workers are behind: let them work off half the queue.
    walk_waiting_ = true;
    if (idle_ > 0) work_ready_.notify_all();
    room_ready_.wait(lock, [&] { return queue_.size() <= kQueueMax / 2 || closing_ || st.stop.sErr != 0; });
    walk_waiting_ = false;
  }
  auto drop_batch = [&] {
    st.ulJobsQueued.fetch_sub(batch_.size());
    batch_.clear();
    lock.unlock();
    session_.thread_end.Notify();
  };
  if (st.stop.sErr != 0) {
    drop_batch();  // dropped uncounted
    return true;
  }
  for (std::unique_ptr<FileJob>& job : batch_) queue_.push_back(std::move(job));
  const std::size_t handed = batch_.size();
  batch_.clear();
  const std::size_t cap = std::min(worker_cap_, static_cast<std::size_t>(std::max(threads_limit, 1)));
  while (queue_.size() > idle_ && workers_.size() < cap) {
    try {
      workers_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error& e) {
      if (workers_.empty()) {
        for (std::size_t k = 0; k < handed; ++k) {
          batch_.push_back(std::move(queue_.back()));
          queue_.pop_back();
        }
        drop_batch();
        ErrorBoxFormat(
            "Can't start Thread RC = %i. Increase the THREADS parameterin your CONFIG.SYS to the value in the "
            "working optionsDialog. Currently are there %i threads defined.",
            static_cast<int>(ApiretFromErrno(e.code().value())), static_cast<int>(threads_limit));
        return false;
      }
      break;  // the workers already running take the files in turn
    }
  }
  if (walk_records_.empty() && !free_.empty()) walk_records_.swap(free_);
  const bool wake = idle_ > 0;  // one is enough: it wakes the next while files are left
  lock.unlock();
  if (wake) work_ready_.notify_one();
  return true;
}

bool FileSearchWorkers::HeadAdmitted() {
  FileJob& head = *queue_.front();
  if (!head_prepared_) {
    PrepareReservation(session_, head);
    head_prepared_ = true;
    head_waited_ = false;
  }
  const bool free = SlotFree(QueryFor(session_, head));
  if (!free && !head_waited_) {
    head_waited_ = true;
    ++admission_waits_;
    session_.thread_end.Notify();  // lets observers see the file waiting
  }
  return free;
}

void FileSearchWorkers::WorkerLoop() {
  SearchState& st = session_.state;
  WorkerBuffer buffer;
  std::unique_ptr<FileJob> done;
  for (;;) {
    std::unique_ptr<FileJob> job;
    bool wake_walk = false;
    bool wake_worker = false;
    // The searched record is made like new before the lock is taken: that
    // frees its texts and may close its directory.
    if (done) ResetForReuse(*done);
    {
      std::unique_lock lock(mutex_, std::defer_lock);
      LockQueue(lock);
      if (done) {
        --running_;
        if (free_.size() < kFreeMax) free_.push_back(std::move(done));
        done.reset();
      }
      for (;;) {
        if (!queue_.empty()) {
          if (st.stop.sErr != 0) {
            // Stopped: queued files are dropped uncounted.
            std::unique_ptr<FileJob> dropped = std::move(queue_.front());
            queue_.pop_front();
            if (head_prepared_) ReleaseSlot(session_, *dropped);
            head_prepared_ = false;
            st.ulJobsQueued.fetch_sub(1);
            Recycle(std::move(dropped));
            if (queue_.empty() || (walk_waiting_ && queue_.size() <= kQueueMax / 2)) {
              lock.unlock();
              session_.thread_end.Notify();
              room_ready_.notify_all();
              lock.lock();
            }
            continue;
          }
          if (HeadAdmitted()) break;
        } else if (closing_) {
          return;
        }
        ++idle_;
        work_ready_.wait(lock);
        --idle_;
      }
      job = std::move(queue_.front());
      queue_.pop_front();
      head_prepared_ = false;
      TakeSlot(session_, *job);
      // Counted started before it leaves the queue's count: the root's wait
      // never sees it in neither.
      ThreadStarted(st);
      st.ulJobsQueued.fetch_sub(1);
      ++running_;
      wake_walk = walk_waiting_ && queue_.size() <= kQueueMax / 2;
      // More work: a second hand (and the next head gets looked at).
      wake_worker = idle_ > 0 && !queue_.empty();
    }
    if (wake_walk) room_ready_.notify_all();
    if (wake_worker) work_ready_.notify_one();

    if (st.stop.sErr == 0) {
      // The search-state field shows the file being searched.
      session_.view().ShowSearchMask(job->context.file_name);
      LoadAndSearchFile(session_, *job, buffer);
      buffer.Trim();
    }
    ReleaseSlot(session_, *job);
    // The walk's wait for the end of its root can be over only when no file
    // runs any more: waking it at every file would cost a futex round trip
    // per file while it waits for the last queued ones.
    if (CountThreadEnded(st) == 0) session_.thread_end.Notify();
    done = std::move(job);
  }
}

}  // namespace vyx
