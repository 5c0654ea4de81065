// The threads that print (list prints and file prints). The owner (the
// main window, the console front end) keeps them here so that none
// outlives what it prints from: going away, the registry raises the stop
// flag and waits for every thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace vyx {

class PrintThreads {
 public:
  // stop: the flag that makes print threads finish early (sTerminatePrintThread).
  explicit PrintThreads(std::atomic<int16_t>& stop) : stop_(stop) {}
  ~PrintThreads();
  PrintThreads(const PrintThreads&) = delete;
  PrintThreads& operator=(const PrintThreads&) = delete;

  // Runs work on a new thread. 0 when it started, else the error code of
  // the failed start (nothing runs then).
  int Start(std::function<void()> work);

  // Waits until every thread started so far has ended.
  void WaitAll();

  // Threads still running.
  int Running() const;

 private:
  struct Entry {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void JoinFinishedLocked();

  std::atomic<int16_t>& stop_;
  mutable std::mutex mutex_;
  std::list<Entry> threads_;
};

}  // namespace vyx
