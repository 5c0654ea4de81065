#include "search/file_search_workers.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "search/admission.h"
#include "search/file_loading.h"
#include "search/search_session.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Files queued before an idle worker is woken while another one is busy.
constexpr std::size_t kHandOffBatch = 4;

// While waiting for a slot under `limit`, the walk is woken when at most
// this many files run: a quarter of the limit free (just one slot for
// limits below 4, which the admission rule needs anyway).
uint64_t WalkResumeLevel(int32_t limit) {
  const auto l = static_cast<uint64_t>(std::max(limit, 1));
  return l - 1 - l / 4;
}

// started - ended, read as 0 while a job has ended before the walk counted
// it started.
uint64_t Running(const SearchState& st) {
  const uint64_t started = st.ulThreadCount.load();
  const uint64_t ended = st.ulThreadStopCount.load();
  return started > ended ? started - ended : 0;
}

}  // namespace

std::size_t DefaultWorkerCap() { return std::max<std::size_t>(2, 2 * std::thread::hardware_concurrency()); }

FileSearchWorkers::FileSearchWorkers(SearchSession& session, std::size_t worker_cap)
    : session_(session), worker_cap_(std::max<std::size_t>(worker_cap, 1)) {
  session_.start_file_job = [this](std::unique_ptr<FileJob> job) { StartFileJob(std::move(job)); };
}

FileSearchWorkers::~FileSearchWorkers() {
  session_.start_file_job = nullptr;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_walk_at_ = UINT64_MAX;
  work_ready_.notify_all();
  std::vector<std::jthread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  workers.clear();  // joins; each worker first empties the queue
}

void FileSearchWorkers::StartFileJob(std::unique_ptr<FileJob> job) {
  if (!job) return;
  SearchState& st = session_.state;
  WaitForSlot(*job);
  if (st.stop.sErr != 0) {
    ReleaseSlot(session_, *job);
    return;
  }
  const WorkingOptions& options = job->context.options ? *job->context.options : st.options;
  const int32_t limit = EffectiveThreadsLimit(options, ReplacementActive(st));
  if (!HandOff(job, limit)) {
    // Only reached when not a single worker could be started.
    ReleaseSlot(session_, *job);
    st.stop.sErr = 1;
    return;
  }
  ThreadStarted(st);
}

void FileSearchWorkers::WaitForSlot(FileJob& job) {
  PrepareReservation(session_, job);
  auto slot_free = [&] { return SlotFree(QueryFor(session_, job)); };
  if (!slot_free()) {
    WakeIdleWorkers();
    ++admission_waits_;
    const SearchState& st = session_.state;
    const uint64_t resume = WalkResumeLevel(QueryFor(session_, job).threads_limit);
    wake_walk_at_.store(resume);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    session_.thread_end.Notify();  // lets observers see the walk waiting
    session_.thread_end.Wait([&] { return slot_free() && (Running(st) <= resume || st.stop.sErr != 0); });
    wake_walk_at_.store(UINT64_MAX);
  }
  TakeSlot(session_, job);
}

bool FileSearchWorkers::WorkerWanted() const {
  if (idle_ == 0 || queue_.empty()) return false;
  const bool none_busy = workers_.size() == idle_;
  return none_busy || queue_.size() >= kHandOffBatch;
}

void FileSearchWorkers::WakeIdleWorkers() {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    wake = idle_ > 0 && !queue_.empty();
  }
  if (wake) work_ready_.notify_all();
}

bool FileSearchWorkers::HandOff(std::unique_ptr<FileJob>& job, int32_t threads_limit) {
  std::unique_lock lock(mutex_);
  queue_.push_back(std::move(job));
  const std::size_t cap = std::min(worker_cap_, static_cast<std::size_t>(threads_limit));
  if (queue_.size() > idle_ && workers_.size() < cap) {
    try {
      workers_.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error& e) {
      if (workers_.empty()) {
        job = std::move(queue_.back());
        queue_.pop_back();
        lock.unlock();
        ErrorBoxFormat(
            "Can't start Thread RC = %i. Increase the THREADS parameterin your CONFIG.SYS to the value in the "
            "working optionsDialog. Currently are there %i threads defined.",
            static_cast<int>(ApiretFromErrno(e.code().value())), static_cast<int>(threads_limit));
        return false;
      }
      // The workers already running take the job in turn.
    }
  }
  const bool wake = WorkerWanted();
  lock.unlock();
  if (wake) work_ready_.notify_one();
  return true;
}

void FileSearchWorkers::WorkerLoop() {
  // Workers run at the priority the walk has: a search at idle priority
  // crawls whenever anything else keeps the processors busy.
  WorkerBuffer buffer;
  for (;;) {
    std::unique_ptr<FileJob> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      work_ready_.wait(lock, [&] { return !queue_.empty() || closing_; });
      --idle_;
      if (queue_.empty()) return;  // closing, and nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
      if (WorkerWanted()) work_ready_.notify_one();  // a pile-up: a second hand
    }
    if (session_.state.stop.sErr == 0) {
      // The search-state field shows the file being searched.
      session_.view().ShowSearchMask(job->context.file_name);
      LoadAndSearchFile(session_, *job, buffer);
      buffer.Trim();
    }
    ReleaseSlot(session_, *job);
    job.reset();
    const uint64_t running = CountThreadEnded(session_.state);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // A job counted ended before the walk counted it started reads as very
    // many: wake then too, the walk may be waiting for exactly this count.
    if (running <= wake_walk_at_.load() || running > UINT64_MAX / 2) session_.thread_end.Notify();
  }
}

}  // namespace vyx
