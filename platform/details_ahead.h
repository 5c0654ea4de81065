// Reads the details of a scanned directory's entries on a second thread,
// a few entries ahead of the walk that goes through them in order. A walk
// that needs every file's size or dates spends most of its time in one
// statx call per file; with two processors the calls of one directory are
// shared between the walk and the helper, and the walk still sees its
// entries one after another, in the directory's order.
//
// The walk and the helper take runs of kRun entries from one counter, so
// every entry is read once, by whichever thread takes its run: the walk
// reads the entries of its own runs as it comes to them, the helper reads
// its runs ahead into a ring of kWindow slots and never runs more than
// kWindow entries ahead of the entry the walk is at. So each thread makes
// about half of the calls and the walk rarely waits.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/dir_scan.h"
#include "platform/dos_types.h"
#include "platform/file_entry.h"

namespace vyx {

class DetailsAhead {
 public:
  // Whether the walk will ask for entry `name` (its kind as the directory
  // records it). Called on the helper thread: it must only read what stays
  // the same during a walk.
  using Wanted = std::function<bool(std::string_view name, DirScanner::Kind kind)>;

  // Whether a helper is worth starting on this machine (more than one
  // processor).
  static bool Useful();

  DetailsAhead(Wanted wanted, bool stored_attributes, bool dates);
  ~DetailsAhead();  // stops and joins the helper
  DetailsAhead(const DetailsAhead&) = delete;
  DetailsAhead& operator=(const DetailsAhead&) = delete;

  // Starts on the entries `scanner` has just read from dir_fd. Both must
  // stay as they are until End.
  void Begin(const DirScanner& scanner, int dir_fd);
  // The details of entry i; i only grows between Begin and End. Null when
  // the entry vanished or cannot be looked at; *error then holds errno of
  // the failed look (0 when none was set). The entry stays valid until the
  // next call.
  const FindEntry* Get(std::size_t i, int* error);
  // Waits until the helper has left the directory (it finishes the one
  // entry it may be reading). Must come before the scanner reads again.
  void End();

  static constexpr std::size_t kRun = 16;
  static constexpr std::size_t kWindow = 64;

 private:
  struct Slot {
    std::atomic<std::size_t> done{kNone};  // the entry whose details the slot holds
    bool ok = false;
    bool skipped = false;  // not wanted: the walk reads it itself if it asks
    int error = 0;
    FindEntry entry;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void HelperLoop();
  // Reads entries of the offered directory until none is left or End.
  void HelperWork();
  // Claims entry i, every unclaimed one before it and the run after it for
  // the walk; false when the helper has claimed i already.
  bool ClaimFor(std::size_t i);

  Wanted wanted_;
  const bool stored_attributes_;
  const bool dates_;

  // The directory being walked: set by Begin while the helper is idle.
  const DirScanner* scanner_ = nullptr;
  int dir_fd_ = -1;
  std::size_t count_ = 0;

  // Idle: nothing to do; Offered: Begin has set a directory; Working: the
  // helper is in it; Quit: the helper ends.
  enum State : uint32_t { kIdle, kOffered, kWorking, kQuit };
  std::atomic<uint32_t> state_{kIdle};
  std::atomic<std::size_t> next_{0};     // the first entry nobody has claimed
  std::atomic<std::size_t> walk_at_{0};  // the entry the walk is at
  std::atomic<bool> leave_{false};       // End: the helper stops taking entries

  std::unique_ptr<Slot[]> slots_;
  std::size_t own_begin_ = 0;  // the entries the walk claimed last: [own_begin_, own_end_)
  std::size_t own_end_ = 0;
  EntryReader walk_reader_;  // entries the walk reads itself
  FindEntry walk_entry_;
  EntryReader helper_reader_;
  std::thread helper_;
};

}  // namespace vyx
