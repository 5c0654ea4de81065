/*
 * Runs worker threads against a wait helper that blocks until a condition on shared counters
 * holds, changing the counters either under the helper's lock through Update or outside it
 * followed by Notify.
 */
#include "platform/counter_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vyx {
namespace {

TEST(CounterWait, WaitsUntilStartedAndEndedAreEqual) {
  // Declared before the threads that use it, so that they are joined before it is destroyed.
  CounterWait wait;
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  std::vector<std::jthread> workers;
  constexpr int kWorkers = 8;
  for (int i = 0; i < kWorkers; ++i) {
    // Counted before the thread starts; counted inside it, both numbers could be equal while
    // workers were still to come.
    started.fetch_add(1);
    workers.emplace_back([&] {
      std::this_thread::yield();
      ended.fetch_add(1);
      wait.Notify();  // state changed outside the lock: Notify must not lose it
    });
  }
  wait.Wait([&] { return started.load() == ended.load(); });
  EXPECT_EQ(ended.load(), kWorkers);
}

TEST(CounterWait, WaitsForAFreeSlot) {
  CounterWait wait;
  int in_use = 0;  // guarded by the helper's lock through Update and the predicates
  int most_at_once = 0;
  constexpr int kSlots = 2;
  constexpr int kJobs = 20;
  std::vector<std::jthread> jobs;
  for (int i = 0; i < kJobs; ++i) {
    wait.Wait([&] { return in_use < kSlots; });
    // Only this thread raises the count, so the slot seen free by Wait cannot be taken before this
    // update.
    wait.Update([&] {
      ++in_use;
      most_at_once = std::max(most_at_once, in_use);
    });
    jobs.emplace_back([&] { wait.Update([&] { --in_use; }); });
  }
  wait.Wait([&] { return in_use == 0; });
  EXPECT_LE(most_at_once, kSlots);
}

TEST(CounterWait, WaitForReportsThePredicate) {
  CounterWait wait;
  EXPECT_TRUE(wait.WaitFor([] { return true; }, std::chrono::hours(1))) << "no waiting when already true";
  EXPECT_FALSE(wait.WaitFor([] { return false; }, std::chrono::milliseconds(1)));
}

}  // namespace
}  // namespace vyx
