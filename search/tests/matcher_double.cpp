/*
 * Puts a recording stage where the session would search text. Both matcher entry points are
 * replaced: one joins the pieces of a streamed file, the other cuts the file's bytes out of a
 * loaded buffer, and both end in OnCall on the calling worker thread. OnCall records the start,
 * wakes the session's waiters, blocks while the file is held, then records the end. One mutex
 * guards the shared state, so a test thread can read it while calls are blocked.
 */
#include "search/tests/matcher_double.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "search/search_session.h"
#include "text/file_matcher.h"

namespace vyx {
namespace testing_support {
namespace {

// Both queries concern the calling thread alone: pid 0 means the caller, and on Linux a thread id
// gives that thread's own nice value. Nice 19 is the weakest, so it counts as idle too.
bool RunningAtIdlePriority() {
  return sched_getscheduler(0) == SCHED_IDLE || getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())) == 19;
}

}  // namespace

MatcherDouble& MatcherDouble::Get() {
  static MatcherDouble instance;
  return instance;
}

// Needs a moment with no call in progress: running_ restarts at 0, and a call ending later would
// take it to -1.
void MatcherDouble::Reset() {
  std::lock_guard lock(mutex_);
  hold_ = false;
  released_names_.clear();
  running_ = peak_ = 0;
  calls_.clear();
  events_.clear();
}

void MatcherDouble::HoldAll() {
  std::lock_guard lock(mutex_);
  hold_ = true;
}

void MatcherDouble::Release(std::string_view file_name) {
  {
    std::lock_guard lock(mutex_);
    released_names_.emplace(file_name);
  }
  released_.notify_all();
}

void MatcherDouble::ReleaseAll() {
  {
    std::lock_guard lock(mutex_);
    hold_ = false;
  }
  released_.notify_all();
}

int MatcherDouble::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

int MatcherDouble::peak() const {
  std::lock_guard lock(mutex_);
  return peak_;
}

std::vector<MatcherCall> MatcherDouble::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> MatcherDouble::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

bool MatcherDouble::Entered(std::string_view file_name) const {
  std::lock_guard lock(mutex_);
  return std::find(events_.begin(), events_.end(), "+" + std::string(file_name)) != events_.end();
}

bool MatcherDouble::MayPass(const std::string& file_name) const {
  return !hold_ || released_names_.contains(file_name);
}

void MatcherDouble::OnCall(SearchSession& session, const std::string& file_name, std::string bytes,
                           std::size_t buffer_size) {
  const bool idle = RunningAtIdlePriority();
  {
    std::lock_guard lock(mutex_);
    ++running_;
    peak_ = std::max(peak_, running_);
    calls_.push_back({file_name, std::move(bytes), buffer_size, idle});
    events_.push_back("+" + file_name);
  }
  // Sent after mutex_ is given up, because a waiter's condition such as running() or Entered()
  // locks it itself.
  session.thread_end.Notify();
  {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so a name released before its call began passes at
    // once.
    released_.wait(lock, [&] { return MayPass(file_name); });
    --running_;
    events_.push_back("-" + file_name);
  }
  session.thread_end.Notify();
}

}  // namespace testing_support

namespace {

void StreamDouble(SearchSession& session, FileJob& job, FileReader& reader, uint64_t file_size) {
  // The pieces joined: what the search would have seen.
  std::string bytes;
  char piece[4096];
  while (bytes.size() < file_size) {
    // Asks for no more than is missing: 5000 bytes are read as at most 4096 and then 904.
    const std::optional<std::size_t> got = reader.Read(piece, std::min<uint64_t>(sizeof piece, file_size - bytes.size()));
    if (!got) return;
    if (*got == 0) break;
    bytes.append(piece, *got);
  }
  // A file read to its end without its size is not searched when empty.
  if (bytes.empty() && file_size == kUnknownFileSize) return;
  // Taken before the move, since the order in which arguments are evaluated is not fixed.
  const std::size_t size = bytes.size();
  testing_support::MatcherDouble::Get().OnCall(session, job.context.file_name, std::move(bytes), size);
}

void ContentsDouble(SearchSession& session, FileJob& job, std::span<char> buffer, std::size_t size) {
  // The file's bytes end the buffer.
  testing_support::MatcherDouble::Get().OnCall(
      session, job.context.file_name, std::string(buffer.data() + buffer.size() - size, size), buffer.size());
}

}  // namespace

void testing_support::InstallMatcherDouble(SearchSession& session) {
  session.matcher.stream = [&session](FileJob& job, FileReader& reader, uint64_t file_size) {
    StreamDouble(session, job, reader, file_size);
  };
  session.matcher.contents = [&session](FileJob& job, std::span<char> buffer, std::size_t size) {
    ContentsDouble(session, job, buffer, size);
  };
}

}  // namespace vyx
