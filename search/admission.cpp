/*
 * Decides when a text-search job may start and keeps the counters which that decision reads.
 * PrepareReservation has to run before QueryFor, since it fills in the job's reservation and the
 * over-budget count; SlotFree then judges the query from its fields alone. TakeSlot and
 * ThreadStarted enter an admitted job in the books, ReleaseSlot and ThreadEnded take it out again.
 * Memory in use, over-budget files, starts and ends are each changed under a semaphore of their
 * own.
 */
#include "search/admission.h"

#include <algorithm>

#include "search/search_session.h"
#include "text/file_matcher.h"

namespace vyx {
namespace {

// Options attached to the job win over those of the session.
const WorkingOptions& OptionsOf(const SearchSession& session, const FileJob& job) {
  return job.context.options ? *job.context.options : session.state.options;
}

}  // namespace

bool ReplacementActive(const SearchState& state) {
  const TextSearch& ts = state.text_search;
  // Keeps the index inside the per-string arrays whatever the bound holds; a negative bound
  // examines nothing.
  const auto bound = std::clamp<int32_t>(state.iTxtSrchUpBound, 0, static_cast<int32_t>(kTextStringCount));
  for (int32_t i = 0; i < bound; ++i) {
    if (ts.in_use[i] == 1 && ts.replace[i] == 1) return true;
  }
  return false;
}

int32_t EffectiveThreadsLimit(const WorkingOptions& options, bool replacement_active) {
  int32_t limit = options.threads_limit;
  if (replacement_active) limit = std::min(limit, kReplacementThreadsMax);
  return std::max(limit, 1);
}

// Rounds down: 2047 bytes reserve 1 KiB, 2048 reserve 2. The minimum of 1 matters because TakeSlot
// and ReleaseSlot read a reservation of 0 as none made.
uint64_t ReservationKb(uint64_t file_size) { return std::max<uint64_t>(file_size / 1024, 1); }

bool AdmissionWeighsSizes(const SearchState& state) {
  return state.options.schedule_method == kScheduleByMemory && ReplacementActive(state);
}

uint64_t HeldBytes(const SearchState& state, const FileJob& job) {
  if (ReplacementActive(state)) return job.size;
  return job.size_known ? std::min<uint64_t>(job.size, kReadWindowBytes) : kReadWindowBytes;
}

bool SlotFree(const SlotQuery& q) {
  const uint64_t running = q.started - q.ended;
  const bool below_limit = running < static_cast<uint64_t>(q.threads_limit);
  if (!q.by_memory) return below_limit || q.stop;
  if (!below_limit) return false;
  // Written so that no sum can wrap: budget > used + reserved.
  const bool fits = q.budget_kb > q.mem_used_kb && q.budget_kb - q.mem_used_kb > q.reserved_kb;
  // With a budget of 100 and 60 in use, a reservation of 39 fits and 40 waits. An over-budget file
  // never fits, so it depends on the other three conditions.
  return fits || q.file_size < q.file_size_limit || (q.overflow_count == 1 && running == 0) || q.stop;
}

SlotQuery QueryFor(const SearchSession& session, const FileJob& job) {
  const SearchState& st = session.state;
  const WorkingOptions& options = OptionsOf(session, job);
  SlotQuery q;
  q.started = st.ulThreadCount;
  q.ended = st.ulThreadStopCount;
  q.threads_limit = EffectiveThreadsLimit(options, ReplacementActive(st));
  q.by_memory = options.schedule_method == kScheduleByMemory;
  q.budget_kb = job.context.context_copy.memory_budget_kb;
  q.mem_used_kb = st.ulMemUsed;
  q.reserved_kb = job.context.reserved_kb;
  q.file_size = HeldBytes(st, job);
  q.file_size_limit = options.file_size_limit;
  q.overflow_count = st.ulMemOverflowCount;
  q.stop = st.stop.sErr.load(std::memory_order_relaxed) != 0;
  return q;
}

void PrepareReservation(SearchSession& session, FileJob& job) {
  if (OptionsOf(session, job).schedule_method != kScheduleByMemory) return;
  FileJobContext& jc = job.context;
  jc.reserved_kb = ReservationKb(HeldBytes(session.state, job));
  // Over budget: the file does not fit even alone (a budget equal to the
  // reservation fails the fit test too, so it counts here; else it could
  // never start).
  if (jc.context_copy.memory_budget_kb <= jc.reserved_kb) {
    jc.over_budget = 1;
    SemLock lock(session.state.hMemOverflowSem);
    ++session.state.ulMemOverflowCount;
  }
}

void TakeSlot(SearchSession& session, const FileJob& job) {
  if (job.context.reserved_kb == 0) return;
  SemLock lock(session.state.hMemThreadSem);
  session.state.ulMemUsed += job.context.reserved_kb;
}

void ReleaseSlot(SearchSession& session, FileJob& job) {
  SearchState& st = session.state;
  FileJobContext& jc = job.context;
  if (jc.reserved_kb != 0) {
    SemLock lock(st.hMemThreadSem);
    // Never below 0, even if the counters were reset while the job ran.
    st.ulMemUsed -= std::min<uint64_t>(st.ulMemUsed, jc.reserved_kb);
    // Cleared, like over_budget below, so that a second call for the same job gives nothing back
    // twice.
    jc.reserved_kb = 0;
  }
  if (jc.over_budget != 0) {
    SemLock lock(st.hMemOverflowSem);
    if (st.ulMemOverflowCount > 0) --st.ulMemOverflowCount;
    jc.over_budget = 0;
  }
}

void ThreadStarted(SearchState& state) {
  SemLock lock(state.hStartThreadSem);
  ++state.ulThreadCount;
}

uint64_t CountThreadEnded(SearchState& st) {
  uint64_t ended = 0;
  {
    SemLock lock(st.hStopThreadSem);
    ended = ++st.ulThreadStopCount;
    ++st.ulTextSearchCnt;
  }
  // The start counter is read after the lock is released, so jobs started meanwhile are included.
  return st.ulThreadCount.load() - ended;
}

void ThreadEnded(SearchSession& session) {
  // Counted before the wake-up, or a woken waiter could read the old count and go back to waiting.
  CountThreadEnded(session.state);
  session.thread_end.Notify();
}

}  // namespace vyx
