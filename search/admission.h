// Admission of text-search jobs and their bookkeeping: how many files may
// be searched at once (the threads limit, fewer while a replacement runs),
// the memory schedule that bounds the sum of the files in memory, and the
// started/ended counters the walk waits on at the end of each root.
#pragma once

#include <cstdint>

namespace vyx {

class SearchSession;
struct FileJob;
struct SearchState;
struct WorkingOptions;

// Most files searched at once while a replacement string is active.
inline constexpr int32_t kReplacementThreadsMax = 5;

// The schedule method value of "by memory and thread count".
inline constexpr int16_t kScheduleByMemory = 1;

// True when an examined text string (below iTxtSrchUpBound) is in use and
// has a replacement.
bool ReplacementActive(const SearchState& state);

// The threads limit in force: the option, at most kReplacementThreadsMax
// while a replacement is active, and never below 1 (a limit of 0 would
// admit nothing and hold the walk for ever).
int32_t EffectiveThreadsLimit(const WorkingOptions& options, bool replacement_active);

// The memory a file reserves under the memory schedule: its size in whole
// KiB, at least 1.
uint64_t ReservationKb(uint64_t file_size);

// True when the admission weighs files by their size, which the walk must
// then read: the memory schedule while a replacement holds whole files.
bool AdmissionWeighsSizes(const SearchState& state);

// The bytes the search of a job holds at once: with a replacement the
// whole file, else what it reads of it at a time (a file of unknown size
// counts as a full reading window).
uint64_t HeldBytes(const SearchState& state, const FileJob& job);

// Everything the admission rule looks at, as it stands at one moment.
struct SlotQuery {
  uint64_t started = 0;          // ulThreadCount
  uint64_t ended = 0;            // ulThreadStopCount
  int32_t threads_limit = 1;     // EffectiveThreadsLimit
  bool by_memory = false;        // schedule method is kScheduleByMemory
  uint64_t budget_kb = 0;        // memory budget of the job's context copy
  uint64_t mem_used_kb = 0;      // ulMemUsed
  uint64_t reserved_kb = 0;      // the job's reservation
  uint64_t file_size = 0;        // bytes
  uint64_t file_size_limit = 0;  // smaller files start without a budget check
  uint64_t overflow_count = 0;   // ulMemOverflowCount
  bool stop = false;             // sErr set
};

// The admission rule. Running = started - ended, taken unsigned (a job
// counted as ended before it was counted as started reads as very many and
// waits). By count: free when running < limit, or on a stop. By memory:
// only while running < limit, and then when the budget exceeds the memory in
// use plus the reservation, or the file is smaller than the file size
// limit, or it is the only over-budget file and nothing runs, or on a stop.
bool SlotFree(const SlotQuery& query);

// The query for `job` now, read from the session's counters and options.
SlotQuery QueryFor(const SearchSession& session, const FileJob& job);

// Under the memory schedule, stores the job's reservation and marks it over
// budget (counting it in ulMemOverflowCount) when the budget is not larger
// than the reservation, i.e. the file would not fit even alone. Nothing under the count schedule. Call once, before
// waiting for a slot.
void PrepareReservation(SearchSession& session, FileJob& job);

// Adds the job's reservation to ulMemUsed: the job holds its slot.
void TakeSlot(SearchSession& session, const FileJob& job);

// Gives back what PrepareReservation and TakeSlot recorded for the job
// (memory in use, the over-budget count); called when the job is done or
// dropped. Does not wake waiters.
void ReleaseSlot(SearchSession& session, FileJob& job);

// ulThreadCount + 1 under hStartThreadSem; called after a job was handed to
// a worker.
void ThreadStarted(SearchState& state);

// ulThreadStopCount and ulTextSearchCnt + 1 together under hStopThreadSem,
// then wakes every waiter on session.thread_end.
void ThreadEnded(SearchSession& session);

// ThreadEnded without the wake-up; returns how many files still run
// (started - ended) just after the count.
uint64_t CountThreadEnded(SearchState& state);

}  // namespace vyx
