// Keeping the originals of a replacement run in the undo store: before the
// write-back writes a file, its bytes are copied into the run's folder;
// after the write, the manifest gets the file's line. The run folder is
// made at the first file the run writes.
//
// The original must fit the store's limit (older runs are removed, oldest
// first, to make room) and the disk of the store must keep a reserve free
// after the copy. When it does not fit, the program that drives the run
// decides: the window asks whether to go on without undo for the rest of
// the run; the console refuses, so that nothing is written unkept.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/unique_fd.h"
#include "text/undo_store.h"

namespace vyx {

enum class WhenUndoFull {
  Ask,     // a question: Yes writes this and the run's further files without undo, No stops the run
  Refuse,  // the file is not written and the run stops (the message says `refusal_hint`)
};

enum class UndoKeep {
  Kept,         // the original is kept: write, then call Finish
  WithoutUndo,  // the user agreed to write without undo: write (Finish does nothing)
  Refused,      // not kept and not to be written; the run is to stop (the message was given)
  Declined,     // the user said No to writing without undo; the run is to stop
  NotReadable,  // the file cannot be read as a regular file: it is not to be written
  Changed,      // the file changed while its original was copied: it is not to be written
};

// Free bytes the disk of the store keeps beyond an original copied into it.
inline constexpr uint64_t kUndoDiskReserve = uint64_t{32} << 20;

class UndoRecorder {
 public:
  UndoRecorder(UndoStore store, WhenUndoFull when_full, std::string refusal_hint = {})
      : store_(std::move(store)), when_full_(when_full), refusal_hint_(std::move(refusal_hint)) {}
  ~UndoRecorder() { EndRun(); }
  UndoRecorder(const UndoRecorder&) = delete;
  UndoRecorder& operator=(const UndoRecorder&) = delete;

  // Before the write of `name` in the open directory dir_fd (shown as
  // `shown`) in run number `run` (a number other than the last one's
  // starts a new run).
  UndoKeep KeepOriginal(uint64_t run, int dir_fd, const std::string& name, const std::string& shown);

  // After the write that KeepOriginal allowed: written says whether the
  // file now holds `text` (as the file `identity`); a file not written
  // gives its kept copy up.
  void Finish(bool written, int dir_fd, const std::string& name, std::string_view text, const FileIdentity& identity);

  // The id of the current run's folder ("" before its first file).
  std::string RunId() const;

  // Ends the current run: its folder is let go (and removed when no file
  // was written in the end).
  void EndRun();

  const UndoStore& store() const { return store_; }

  // Tests: the free-space reserve of the store's disk (default kUndoDiskReserve).
  void SetDiskReserveForTests(uint64_t bytes) { reserve_ = bytes; }

 private:
  // The original could not be kept (`why`): the policy decides.
  UndoKeep CannotKeep(const std::string& shown, const std::string& why);
  void EndRunLocked();
  // Copies the file open as file_fd (kept.before says its size) into the
  // run's folder, making the folder and room first; fills in kept's
  // original and its hash. nullopt when kept; "" when the file changed
  // while it was copied; else why it cannot be kept.
  std::optional<std::string> CopyIntoStore(int file_fd, UndoFile& kept);

  mutable std::mutex mutex_;
  UndoStore store_;
  WhenUndoFull when_full_;
  std::string refusal_hint_;
  uint64_t reserve_ = kUndoDiskReserve;

  uint64_t run_ = 0;
  bool without_undo_ = false;  // the user agreed to go on without undo in this run
  std::string run_id_;
  UniqueFd store_fd_;
  UniqueFd run_fd_;
  uint64_t next_original_ = 0;
  uint64_t files_ = 0;
  std::optional<UndoFile> pending_;  // kept, waiting for Finish
};

}  // namespace vyx
