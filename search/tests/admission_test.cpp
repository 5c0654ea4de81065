/*
 * Table-driven checks of how a file gets a worker slot. SlotFree is tried on hand-filled SlotQuery
 * values, and the helpers for the thread limit, the reservation and the replacement flag on plain
 * inputs. The last test takes a job through its steps in order, PrepareReservation, QueryFor with
 * SlotFree, TakeSlot and ReleaseSlot, and reads the session's counters in between.
 */
#include "search/admission.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "search/search_session.h"

namespace vyx {
namespace {

// The running count is started minus ended, and a slot is free while it is below the limit: 3 - 1
// = 2 under 3 admits, 4 - 1 = 3 does not. In unsigned arithmetic 2 - 3 wraps to a huge count, so
// the file waits.
TEST(AdmissionTest, SlotFreeFollowsTheCountAndMemoryRules) {
  struct Case {
    const char* name;
    SlotQuery query;
    bool free;
  };
  auto by_count = [](uint64_t started, uint64_t ended, int32_t limit, bool stop) {
    SlotQuery q;
    q.started = started;
    q.ended = ended;
    q.threads_limit = limit;
    q.stop = stop;
    return q;
  };
  // budget 100 KiB, 40 in use, 1 running of limit 4 unless changed.
  auto by_memory = [](auto change) {
    SlotQuery q;
    q.by_memory = true;
    q.started = 1;
    q.ended = 0;
    q.threads_limit = 4;
    q.budget_kb = 100;
    q.mem_used_kb = 40;
    q.reserved_kb = 10;
    q.file_size = 10 * 1024;
    change(q);
    return q;
  };
  // By memory, use plus reservation must stay below the budget: 40 + 10 = 50 fits 100, 40 + 60 =
  // 100 already waits. A small file, a stop, or a single oversized file with nothing running
  // passes without budget, but the thread limit still holds: 5 - 1 = 4 of 4 refuses even a small
  // file or a stop. In the last row a plain sum would wrap to 4 and admit the file.
  const Case cases[] = {
      {"count: below the limit", by_count(3, 1, 3, false), true},
      {"count: at the limit", by_count(4, 1, 3, false), false},
      {"count: at the limit, stop requested", by_count(4, 1, 3, true), true},
      {"count: limit 1, one running", by_count(1, 0, 1, false), false},
      {"count: ended before counted started reads as very many", by_count(2, 3, 100, false), false},
      {"memory: fits the budget", by_memory([](SlotQuery&) {}), true},
      {"memory: budget exactly used up waits", by_memory([](SlotQuery& q) { q.reserved_kb = 60; }), false},
      {"memory: over the budget waits", by_memory([](SlotQuery& q) { q.reserved_kb = 70; }), false},
      {"memory: small file starts without budget",
       by_memory([](SlotQuery& q) { q.reserved_kb = 70, q.file_size_limit = q.file_size + 1; }), true},
      {"memory: file at the size limit is not small",
       by_memory([](SlotQuery& q) { q.reserved_kb = 70, q.file_size_limit = q.file_size; }), false},
      {"memory: lone oversized file with nothing running",
       by_memory([](SlotQuery& q) { q.reserved_kb = 500, q.started = 1, q.ended = 1, q.mem_used_kb = 0, q.overflow_count = 1; }),
       true},
      {"memory: oversized file waits while another runs",
       by_memory([](SlotQuery& q) { q.reserved_kb = 500, q.overflow_count = 1; }), false},
      {"memory: two oversized files pending wait",
       by_memory([](SlotQuery& q) { q.reserved_kb = 500, q.ended = 1, q.mem_used_kb = 0, q.overflow_count = 2; }), false},
      {"memory: stop with a free thread slot", by_memory([](SlotQuery& q) { q.reserved_kb = 500, q.stop = true; }), true},
      {"memory: at the thread limit even when it fits", by_memory([](SlotQuery& q) { q.started = 5, q.ended = 1; }), false},
      {"memory: at the thread limit, stop requested",
       by_memory([](SlotQuery& q) { q.started = 5, q.ended = 1, q.stop = true; }), false},
      {"memory: at the thread limit, small file",
       by_memory([](SlotQuery& q) { q.started = 5, q.ended = 1, q.file_size_limit = UINT64_MAX; }), false},
      {"memory: huge use does not wrap the sum",
       by_memory([](SlotQuery& q) { q.mem_used_kb = std::numeric_limits<uint64_t>::max() - 5; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SlotFree(c.query), c.free) << c.name;
}

TEST(AdmissionTest, ThreadsLimitAndReservation) {
  struct LimitCase {
    const char* name;
    int32_t option;
    bool replacement;
    int32_t expected;
  };
  // The result is at least 1, since a limit of 0 would leave files waiting for good; with
  // replacement it is also at most 5, so -4 gives 1 and 100 gives 5.
  const LimitCase limits[] = {
      {"plain limit", 100, false, 100},       {"replacement caps at 5", 100, true, 5},
      {"replacement below 5 kept", 3, true, 3}, {"limit 1", 1, false, 1},
      {"0 would admit nothing", 0, false, 1},   {"negative", -4, true, 1},
  };
  for (const LimitCase& c : limits) {
    WorkingOptions options;
    options.threads_limit = c.option;
    EXPECT_EQ(EffectiveThreadsLimit(options, c.replacement), c.expected) << c.name;
  }

  // Whole KiB rounded down, but at least 1, so that even an empty file counts: 2047 gives 1, 2048
  // gives 2, 10 MiB gives 10240.
  const std::pair<uint64_t, uint64_t> reservations[] = {{0, 1}, {1023, 1}, {1024, 1}, {2047, 1}, {2048, 2}, {10 << 20, 10 << 10}};
  for (auto [size, kb] : reservations) EXPECT_EQ(ReservationKb(size), kb) << "size " << size;
}

TEST(AdmissionTest, ReplacementActiveOnlyForExaminedStringsWithReplacement) {
  struct Case {
    const char* name;
    int32_t bound;
    std::size_t slot;
    bool replacement;
    bool expected;
  };
  const Case cases[] = {
      {"string 1 with replacement", 1, 0, true, true},
      {"string 1 without replacement", 1, 0, false, false},
      {"string 3 with replacement, examined", 3, 2, true, true},
      {"string 3 with replacement, not examined", 2, 2, true, false},
  };
  for (const Case& c : cases) {
    SearchState st;
    st.text_search.SetText(c.slot, "abc", '^', '$');
    if (c.replacement) st.text_search.SetReplacement(c.slot, "xyz");
    // The bound is a count and the slot is zero-based: bound 3 covers slots 0 to 2, so slot 2
    // drops out at bound 2.
    st.iTxtSrchUpBound = c.bound;
    EXPECT_EQ(ReplacementActive(st), c.expected) << c.name;
  }
}

// The memory bookkeeping of one job: reservation, over-budget mark, release.
TEST(AdmissionTest, ReservationsAreTakenAndGivenBack) {
  struct Case {
    const char* name;
    int16_t schedule;
    uint64_t size;
    uint64_t budget_kb;
    uint64_t reserved_kb;  // expected
    bool over_budget;      // expected
    bool admitted_alone;   // SlotFree with nothing running
  };
  // A reservation equal to the budget is marked over budget as well, because use plus reservation
  // must stay below it; without the mark a 100 KiB file under a 100 KiB budget would wait even
  // with nothing running.
  const Case cases[] = {
      {"fits", kScheduleByMemory, 4096, 100, 4, false, true},
      {"larger than the budget", kScheduleByMemory, 200 * 1024, 100, 200, true, true},
      {"exactly the budget runs alone", kScheduleByMemory, 100 * 1024, 100, 100, true, true},
      {"count schedule reserves nothing", 0, 200 * 1024, 100, 0, false, true},
  };
  for (const Case& c : cases) {
    SearchSession session;
    SearchState& st = session.state;
    st.options.schedule_method = c.schedule;
    FileJob job;
    job.size = c.size;
    job.context.options = &st.options;
    job.context.context_copy.memory_budget_kb = c.budget_kb;

    PrepareReservation(session, job);
    EXPECT_EQ(job.context.reserved_kb, c.reserved_kb) << c.name;
    EXPECT_EQ(job.context.over_budget != 0, c.over_budget) << c.name;
    EXPECT_EQ(st.ulMemOverflowCount.load(), c.over_budget ? 1u : 0u) << c.name;
    // Asked before TakeSlot, so nothing runs and the one over-budget mark is the job's own, which
    // is what lets it in alone.
    EXPECT_EQ(SlotFree(QueryFor(session, job)), c.admitted_alone) << c.name;

    TakeSlot(session, job);
    EXPECT_EQ(st.ulMemUsed.load(), c.reserved_kb) << c.name;
    ReleaseSlot(session, job);
    EXPECT_EQ(st.ulMemUsed.load(), 0u) << c.name;
    EXPECT_EQ(st.ulMemOverflowCount.load(), 0u) << c.name;
    ReleaseSlot(session, job);  // a second release changes nothing
    EXPECT_EQ(st.ulMemUsed.load(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace vyx
