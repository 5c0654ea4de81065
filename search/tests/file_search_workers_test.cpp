#include "search/file_search_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "maintenance/tests/path_test_tree.h"
#include "platform/recording_desktop.h"
#include "search/search_session.h"
#include "search/tests/matcher_double.h"

namespace vyx {
namespace {

using testing_support::MatcherCall;
using testing_support::MatcherDouble;
using testing_support::PathTestTree;

constexpr uint64_t kLargeBudgetKb = uint64_t{1} << 30;

// A walk stand-in: files C:\f00.txt ... made in a temporary drive, handed to
// session.start_file_job one after another from a thread of its own.
class WorkerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MatcherDouble::Get().Reset();
    testing_support::InstallMatcherDouble(session_);
  }
  void TearDown() override {
    MatcherDouble::Get().ReleaseAll();
    if (walker_.joinable()) walker_.join();
  }

  // Writes `count` files of `bytes` bytes; returns their DOS names.
  std::vector<std::string> MakeFiles(const std::string& stem, int count, std::size_t bytes) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%02d.txt", stem.c_str(), i);
      tree_.WriteFile(std::string("c/") + name, std::string(bytes, static_cast<char>('a' + i % 26)));
      names.push_back(std::string("C:\\") + name);
    }
    return names;
  }

  std::unique_ptr<FileJob> Job(const std::string& dos_name, uint64_t size, uint64_t budget_kb = kLargeBudgetKb) {
    auto job = std::make_unique<FileJob>();
    job->size = size;
    job->context.options = &session_.state.options;
    job->context.text_search = &session_.state.text_search;
    job->context.file_name = dos_name;
    job->context.buffer_size = size;
    job->context.context_copy.memory_budget_kb = budget_kb;
    return job;
  }

  // Hands every job to the workers in a thread of its own, in order.
  void Walk(std::vector<std::unique_ptr<FileJob>> jobs) {
    walker_ = std::jthread([this, jobs = std::move(jobs)]() mutable {
      for (auto& job : jobs) session_.start_file_job(std::move(job));
      session_.flush_file_jobs();
      walk_done_ = true;
      session_.thread_end.Notify();
    });
  }

  void FinishWalk() {
    walker_.join();
    // What the walk does at the end of each root.
    SearchState& st = session_.state;
    session_.thread_end.Wait([&] {
      return st.ulJobsQueued.load() == 0 && st.ulThreadStopCount.load() == st.ulThreadCount.load();
    });
  }

  uint64_t Outstanding() const { return session_.state.ulThreadCount - session_.state.ulThreadStopCount; }

  void UseReplacement() {
    session_.state.text_search.SetText(0, "a", '^', '$');
    session_.state.text_search.SetReplacement(0, "b");
    session_.state.iTxtSrchUpBound = 1;
  }

  // Every call ran at normal priority: idle-class workers starve whenever
  // anything else keeps the processors busy.
  void ExpectNormalPriority(const std::vector<MatcherCall>& calls, const RecordingDesktop& desktop) {
    for (const MatcherCall& c : calls) EXPECT_FALSE(c.idle_priority) << c.file_name;
    for (const std::string& e : desktop.errors()) EXPECT_FALSE(e.starts_with("DosSetPriority error")) << e;
  }

  PathTestTree tree_;
  SearchSession session_;
  std::jthread walker_;
  std::atomic<bool> walk_done_{false};
};

struct PeakCase {
  const char* name;
  int32_t threads_limit;
  bool replacement;
  int16_t schedule;
  std::size_t worker_cap;
  int files;
  int expected_peak;  // min(limit in force, worker cap, files)
};

void PrintTo(const PeakCase& c, std::ostream* os) { *os << c.name; }

class WorkerPeakTest : public WorkerFixture, public ::testing::WithParamInterface<PeakCase> {};

// Every matcher call is held: the walk still hands over every file (the
// queue keeps it ahead), exactly min(limit, worker cap, files) files are
// started and in the matcher, the rest wait in the queue uncounted.
// Released, all files are searched in the order found and the counters
// balance.
TEST_P(WorkerPeakTest, AtMostTheLimitAreSearchedAtOnce) {
  const PeakCase& c = GetParam();
  RecordingDesktop desktop;
  SearchState& st = session_.state;
  st.options.threads_limit = c.threads_limit;
  st.options.schedule_method = c.schedule;
  if (c.replacement) UseReplacement();
  MatcherDouble& matcher = MatcherDouble::Get();
  matcher.HoldAll();

  const std::vector<std::string> names = MakeFiles("f", c.files, 100);
  std::vector<std::unique_ptr<FileJob>> jobs;
  for (const std::string& name : names) jobs.push_back(Job(name, 100));
  FileSearchWorkers workers(session_, c.worker_cap);
  Walk(std::move(jobs));

  session_.thread_end.Wait([&] { return matcher.running() >= c.expected_peak && walk_done_; });
  EXPECT_EQ(matcher.running(), c.expected_peak);
  EXPECT_EQ(Outstanding(), static_cast<uint64_t>(c.expected_peak)) << "files started while all are held";
  EXPECT_EQ(st.ulJobsQueued.load(), static_cast<uint64_t>(c.files - c.expected_peak)) << "the others wait queued";

  matcher.ReleaseAll();
  FinishWalk();
  const std::vector<MatcherCall> calls = matcher.calls();
  EXPECT_EQ(matcher.peak(), c.expected_peak);
  EXPECT_EQ(calls.size(), names.size());
  EXPECT_EQ(st.ulThreadCount.load(), names.size());
  EXPECT_EQ(st.ulTextSearchCnt.load(), names.size());
  EXPECT_EQ(st.ulMemUsed.load(), 0u);
  if (c.expected_peak == 1) {
    std::vector<std::string> order;
    for (const MatcherCall& call : calls) order.push_back(call.file_name);
    EXPECT_EQ(order, names) << "one after another, in the order found";
  }
  ExpectNormalPriority(calls, desktop);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WorkerPeakTest,
    ::testing::Values(PeakCase{"limit_1_by_count", 1, false, 0, 16, 6, 1},
                      PeakCase{"limit_1_by_memory", 1, false, 1, 16, 6, 1},
                      PeakCase{"replacement_caps_limit_100_at_5", 100, true, 0, 16, 12, 5},
                      PeakCase{"replacement_caps_limit_100_at_5_by_memory", 100, true, 1, 16, 12, 5},
                      PeakCase{"limit_3_by_memory", 3, false, 1, 16, 8, 3},
                      PeakCase{"limit_100_reaches_the_worker_cap", 100, false, 0, 8, 12, 8}),
    [](const ::testing::TestParamInfo<PeakCase>& info) { return std::string(info.param.name); });

// Under the memory schedule a file larger than the whole budget waits until
// nothing else runs, then runs alone; files after it wait for it.
TEST_F(WorkerFixture, FileOverTheMemoryBudgetRunsAlone) {
  RecordingDesktop desktop;
  SearchState& st = session_.state;
  st.options.threads_limit = 100;
  st.options.schedule_method = 1;
  st.options.file_size_limit = 0;
  constexpr uint64_t kBudgetKb = 10;
  const std::vector<std::string> small = MakeFiles("s", 4, 2048);  // 2 KiB each
  const std::string big = MakeFiles("big", 1, 20 * 1024)[0];       // twice the budget
  MatcherDouble& matcher = MatcherDouble::Get();
  matcher.HoldAll();

  std::vector<std::unique_ptr<FileJob>> jobs;
  jobs.push_back(Job(small[0], 2048, kBudgetKb));
  jobs.push_back(Job(small[1], 2048, kBudgetKb));
  jobs.push_back(Job(big, 20 * 1024, kBudgetKb));
  jobs.push_back(Job(small[2], 2048, kBudgetKb));
  jobs.push_back(Job(small[3], 2048, kBudgetKb));
  FileSearchWorkers workers(session_, 16);
  Walk(std::move(jobs));

  // Two small files fit and run; the big one waits for them.
  session_.thread_end.Wait([&] { return matcher.running() == 2 && workers.AdmissionWaits() == 1; });
  EXPECT_FALSE(matcher.Entered(big));
  EXPECT_EQ(Outstanding(), 2u);
  EXPECT_EQ(st.ulMemUsed.load(), 4u);
  EXPECT_EQ(st.ulMemOverflowCount.load(), 1u);

  // They end: the big one starts, and the next small file waits for it.
  matcher.Release(small[0]);
  matcher.Release(small[1]);
  session_.thread_end.Wait([&] { return matcher.Entered(big) && workers.AdmissionWaits() == 2; });
  EXPECT_EQ(matcher.running(), 1);
  EXPECT_EQ(Outstanding(), 1u);

  matcher.ReleaseAll();
  FinishWalk();
  const std::vector<std::string> events = matcher.events();
  const auto at = std::find(events.begin(), events.end(), "+" + big);
  ASSERT_NE(at, events.end());
  EXPECT_EQ(std::count_if(events.begin(), at, [](const std::string& e) { return e[0] == '+'; }),
            std::count_if(events.begin(), at, [](const std::string& e) { return e[0] == '-'; }))
      << "nothing runs when the big file starts";
  ASSERT_NE(at + 1, events.end());
  EXPECT_EQ(*(at + 1), "-" + big) << "nothing starts while it runs";
  EXPECT_EQ(matcher.calls().size(), 5u);
  EXPECT_EQ(st.ulMemUsed.load(), 0u);
  EXPECT_EQ(st.ulMemOverflowCount.load(), 0u);
  ExpectNormalPriority(matcher.calls(), desktop);
}

// Cancel while one file is being searched and three wait in the queue: the
// queued files are dropped uncounted, so is a file handed over after the
// stop, and the walk's wait for its root returns.
TEST_F(WorkerFixture, CancelWithQueuedJobsEndsTheRootWait) {
  for (int16_t schedule : {int16_t{0}, int16_t{1}}) {
    SCOPED_TRACE(schedule == 1 ? "memory schedule" : "count schedule");
    MatcherDouble& matcher = MatcherDouble::Get();
    matcher.Reset();
    SearchSession session;
    testing_support::InstallMatcherDouble(session);
    SearchState& st = session.state;
    st.options.threads_limit = 3;
    st.options.schedule_method = schedule;
    matcher.HoldAll();
    const std::vector<std::string> names = MakeFiles("q", 5, 1500);
    std::atomic<bool> walked{false};
    auto job_for = [&](const std::string& name) {
      auto job = std::make_unique<FileJob>();
      job->size = 1500;
      job->context.options = &st.options;
      job->context.file_name = name;
      job->context.context_copy.memory_budget_kb = kLargeBudgetKb;
      return job;
    };
    {
      FileSearchWorkers workers(session, 1);  // one worker: the others queue
      std::jthread walker([&] {
        for (int i = 0; i < 4; ++i) session.start_file_job(job_for(names[i]));
        session.flush_file_jobs();
        walked = true;
        session.thread_end.Notify();
      });
      session.thread_end.Wait([&] { return matcher.running() == 1 && walked; });
      EXPECT_EQ(st.ulThreadCount - st.ulThreadStopCount, 1u) << "one searched";
      EXPECT_EQ(st.ulJobsQueued.load(), 3u) << "three queued";

      st.stop.sErr = 1;
      matcher.ReleaseAll();
      walker.join();
      session.thread_end.Wait([&] {
        return st.ulJobsQueued.load() == 0 && st.ulThreadStopCount.load() == st.ulThreadCount.load();
      });
      session.start_file_job(job_for(names[4]));
      session.flush_file_jobs();
    }
    EXPECT_EQ(matcher.calls().size(), 1u) << "only the file already in the matcher was searched";
    EXPECT_EQ(st.ulThreadCount.load(), 1u);
    EXPECT_EQ(st.ulThreadStopCount.load(), 1u);
    EXPECT_EQ(st.ulTextSearchCnt.load(), 1u);
    EXPECT_EQ(st.ulJobsQueued.load(), 0u);
    EXPECT_EQ(st.ulMemUsed.load(), 0u);
    EXPECT_EQ(st.ulMemOverflowCount.load(), 0u);
    EXPECT_FALSE(session.start_file_job) << "the pool uninstalls itself";
    EXPECT_FALSE(session.new_file_job);
    EXPECT_FALSE(session.flush_file_jobs);
  }
}

}  // namespace
}  // namespace vyx
