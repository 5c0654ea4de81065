/*
 * Runs each print job on its own thread and keeps the thread until it can be joined. A job sets
 * its done flag as its last act; the next Start joins and drops the finished entries, and WaitAll
 * joins the rest. The mutex guards the list, while the flags are atomic because the threads set
 * them without it.
 */
#include "print/print_threads.h"

#include <system_error>
#include <utility>

namespace vyx {

PrintThreads::~PrintThreads() {
  stop_ = 1;
  WaitAll();
}

int PrintThreads::Start(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  JoinFinishedLocked();
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([work = std::move(work), done] {
      work();
      done->store(true);
    });
    threads_.push_back({std::move(thread), std::move(done)});
  } catch (const std::system_error& e) {
    // A zero code would read as a successful start, so -1 replaces it.
    return e.code().value() != 0 ? e.code().value() : -1;
  }
  return 0;
}

void PrintThreads::WaitAll() {
  std::list<Entry> all;
  {
    std::lock_guard lock(mutex_);
    // Taking the list out first lets the joins run without the mutex, so Start and Running are not
    // blocked meanwhile.
    all.swap(threads_);
  }
  for (Entry& entry : all) entry.thread.join();
}

int PrintThreads::Running() const {
  std::lock_guard lock(mutex_);
  int running = 0;
  for (const Entry& entry : threads_) running += entry.done->load() ? 0 : 1;
  return running;
}

void PrintThreads::JoinFinishedLocked() {
  for (auto it = threads_.begin(); it != threads_.end();) {
    if (it->done->load()) {
      // Destroying a joinable std::thread ends the program, so the join must precede the erase.
      it->thread.join();
      it = threads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vyx
