#include "platform/details_ahead.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <optional>
#include <utility>

namespace vyx {
namespace {

// Waits a moment for another thread: a few hundred pauses (the other
// thread is within one statx call), then gives the processor away.
class Backoff {
 public:
  void Pause() {
    if (spins_ < 256) {
      ++spins_;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#elif defined(__aarch64__)
      asm volatile("yield");
#endif
    } else {
      sched_yield();
    }
  }

 private:
  int spins_ = 0;
};

// How long the helper keeps polling before it sleeps (between directories)
// or leaves a directory (when the walk does not come on): a walk hands over
// its next directory within microseconds, and a sleeping helper would cost
// a wake-up per directory; a walk held up longer (a message box, a full
// queue of text-search jobs) must not keep a processor busy.
constexpr auto kPollTime = std::chrono::microseconds(200);

// Polls with Backoff until Expired says the poll time is over.
class Poll {
 public:
  Poll() : start_(std::chrono::steady_clock::now()) {}
  // One more wait; true when the poll time is over.
  bool Expired() {
    backoff_.Pause();
    return (++polls_ % 32) == 0 && std::chrono::steady_clock::now() - start_ > kPollTime;
  }

 private:
  std::chrono::steady_clock::time_point start_;
  Backoff backoff_;
  unsigned polls_ = 0;
};

}  // namespace

bool DetailsAhead::Useful() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency() > 1;
  return CPU_COUNT(&set) > 1;
}

DetailsAhead::DetailsAhead(Wanted wanted, bool stored_attributes, bool dates)
    : wanted_(std::move(wanted)),
      stored_attributes_(stored_attributes),
      dates_(dates),
      slots_(std::make_unique<Slot[]>(kWindow)) {}

DetailsAhead::~DetailsAhead() {
  if (!helper_.joinable()) return;
  End();
  state_.store(kQuit, std::memory_order_release);
  state_.notify_one();
  helper_.join();
}

void DetailsAhead::Begin(const DirScanner& scanner, int dir_fd) {
  scanner_ = &scanner;
  dir_fd_ = dir_fd;
  count_ = scanner.size();
  for (std::size_t k = 0; k < kWindow; ++k) slots_[k].done.store(kNone, std::memory_order_relaxed);
  next_.store(0, std::memory_order_relaxed);
  walk_at_.store(0, std::memory_order_relaxed);
  own_begin_ = own_end_ = 0;
  leave_.store(false, std::memory_order_relaxed);
  if (!helper_.joinable()) helper_ = std::thread(&DetailsAhead::HelperLoop, this);
  state_.store(kOffered, std::memory_order_release);
  state_.notify_one();
}

bool DetailsAhead::ClaimFor(std::size_t i) {
  std::size_t next = next_.load(std::memory_order_acquire);
  while (next <= i) {
    const std::size_t end = std::min(i + kRun, count_);
    if (next_.compare_exchange_weak(next, end, std::memory_order_acq_rel)) {
      own_begin_ = next;
      own_end_ = end;
      return true;
    }
  }
  return false;
}

const FindEntry* DetailsAhead::Get(std::size_t i, int* error) {
  // The slot of the entry before is free for the helper from here on.
  walk_at_.store(i, std::memory_order_release);
  const Slot* slot = nullptr;
  if (!(i >= own_begin_ && i < own_end_) && !ClaimFor(i)) {
    slot = &slots_[i % kWindow];
    Backoff backoff;
    while (slot->done.load(std::memory_order_acquire) != i) backoff.Pause();
    if (slot->skipped) slot = nullptr;
  }
  if (!slot) {
    errno = 0;
    if (walk_reader_.Read(dir_fd_, scanner_->c_name(i), walk_entry_, stored_attributes_, dates_)) return &walk_entry_;
    *error = errno;
    return nullptr;
  }
  if (!slot->ok) {
    *error = slot->error;
    return nullptr;
  }
  return &slot->entry;
}

void DetailsAhead::End() {
  uint32_t state = kOffered;
  if (state_.compare_exchange_strong(state, kIdle, std::memory_order_acq_rel)) return;  // never started on it
  if (state != kWorking) return;
  leave_.store(true, std::memory_order_release);
  Backoff backoff;
  while (state_.load(std::memory_order_acquire) == kWorking) backoff.Pause();
}

void DetailsAhead::HelperLoop() {
  std::optional<Poll> idle;
  for (;;) {
    uint32_t state = state_.load(std::memory_order_acquire);
    if (state == kIdle) {
      if (!idle) idle.emplace();
      if (idle->Expired()) {
        state_.wait(kIdle, std::memory_order_acquire);
        idle.reset();
      }
      continue;
    }
    idle.reset();
    if (state == kQuit) return;
    if (state == kOffered && state_.compare_exchange_strong(state, kWorking, std::memory_order_acq_rel)) {
      HelperWork();
      state_.store(kIdle, std::memory_order_release);
    }
  }
}

void DetailsAhead::HelperWork() {
  std::optional<Poll> ahead;
  while (!leave_.load(std::memory_order_acquire)) {
    std::size_t j = next_.load(std::memory_order_acquire);
    if (j >= count_) return;
    const std::size_t end = std::min(j + kRun, count_);
    if (end > walk_at_.load(std::memory_order_acquire) + kWindow) {
      // Far enough ahead: wait for the walk, or leave the rest to it.
      if (!ahead) ahead.emplace();
      if (ahead->Expired()) return;
      continue;
    }
    if (!next_.compare_exchange_weak(j, end, std::memory_order_acq_rel)) continue;
    ahead.reset();
    for (; j < end; ++j) {
      Slot& slot = slots_[j % kWindow];
      const char* name = scanner_->c_name(j);
      slot.skipped = leave_.load(std::memory_order_relaxed) || !wanted_(name, scanner_->kind(j));
      if (!slot.skipped) {
        errno = 0;
        slot.ok = helper_reader_.Read(dir_fd_, name, slot.entry, stored_attributes_, dates_);
        slot.error = slot.ok ? 0 : errno;
      }
      slot.done.store(j, std::memory_order_release);
    }
  }
}

}  // namespace vyx
