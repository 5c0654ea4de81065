/*
 * Saves a file's bytes and hash before a replacement run overwrites it, and records afterwards
 * what the run wrote, so that UndoReplacementRun can put the bytes back. KeepOriginal copies one
 * file into the store and leaves its entry in pending_; the caller writes the file and calls
 * Finish, which adds the manifest line or deletes the copy. Between the two calls the run folder
 * stays locked. The public calls share their state under mutex_, and the open store, run folder
 * and counters last until another run number comes or EndRun is called.
 */
#include "text/undo_recorder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/desktop_port.h"
#include "platform/sha256.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"

namespace vyx {
namespace {

constexpr std::size_t kCopyChunk = 1 << 16;
// Room for a file's manifest line beyond its paths (written in hex).
constexpr uint64_t kLineRoom = 256;

// The real path of an open directory (no links in it).
std::optional<std::string> RealDirectory(int dir_fd) {
  // The kernel gives an open descriptor's path as the target of this link, so the name belongs to
  // the directory that is really open, even if it was reached through links.
  const std::string link = "/proc/self/fd/" + std::to_string(dir_fd);
  char target[PATH_MAX];
  const ssize_t n = readlink(link.c_str(), target, sizeof target);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target || target[0] != '/') return std::nullopt;
  std::string path(target, static_cast<std::size_t>(n));
  // Linux appends this to the path of a removed directory; a live directory whose name really ends
  // so is turned down too.
  if (path.ends_with(" (deleted)")) return std::nullopt;
  return path;
}

// Copies from_fd (size bytes from offset 0) to to_fd, hashing what it
// copies. 0 or the errno of the failure (EIO when the file was shorter).
int CopyHashing(int from_fd, int to_fd, uint64_t size, Sha256& hash) {
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyChunk]);
  if (!buffer) return ENOMEM;
  for (uint64_t at = 0; at < size;) {
    // A file of 150000 bytes goes in pieces of 65536, 65536 and 18928 bytes.
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kCopyChunk, size - at));
    const ssize_t n = pread(from_fd, buffer.get(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    hash.Add({buffer.get(), static_cast<std::size_t>(n)});
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to_fd, buffer.get() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return w < 0 ? errno : ENOSPC;
      done += w;
    }
    at += static_cast<uint64_t>(n);
  }
  // The copy must be on disk before KeepOriginal answers Kept, because the caller then overwrites
  // the file it came from.
  return fsync(to_fd) == 0 ? 0 : errno;
}

bool AppendLine(int run_fd, const std::string& line) {
  UniqueFd fd(openat(run_fd, "manifest", O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return false;
  // One write: a line is in the manifest whole or, after a crash, cut short
  // and ignored.
  const ssize_t n = write(fd.get(), line.data(), line.size());
  return n == static_cast<ssize_t>(line.size()) && fsync(fd.get()) == 0;
}

}  // namespace

UndoKeep UndoRecorder::CannotKeep(const std::string& shown, const std::string& why) {
  const std::string kept = "The original of file " + shown + " cannot be kept in the undo store (" + why + ").";
  if (when_full_ == WhenUndoFull::Refuse) {
    Desktop().ErrorBox(kept + (refusal_hint_.empty() ? "" : "\n" + refusal_hint_));
    return UndoKeep::Refused;
  }
  const std::string question =
      kept + "\nReplace in it and in the further files of this run without a way to undo them?";
  if (Desktop().Ask(LoadResString(kStrTitle), question, Buttons::YesNo, Look(BoxIcon::Warning, Answer::No)) ==
      Answer::Yes) {
    // Later KeepOriginal calls of this run return before copying, so a Yes is asked for once.
    without_undo_ = true;
    return UndoKeep::WithoutUndo;
  }
  return UndoKeep::Declined;
}

UndoKeep UndoRecorder::KeepOriginal(uint64_t run, int dir_fd, const std::string& name, const std::string& shown) {
  std::lock_guard lock(mutex_);
  if (run != run_) {
    EndRunLocked();
    run_ = run;
    without_undo_ = false;
  }
  pending_.reset();
  if (without_undo_) return UndoKeep::WithoutUndo;

  // O_NONBLOCK keeps the open from hanging on a FIFO. The type is then checked on the descriptor,
  // which the copy also reads, and not on the name.
  UniqueFd file(openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!file || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return UndoKeep::NotReadable;
  const std::optional<std::string> directory = RealDirectory(dir_fd);
  if (!directory) return CannotKeep(shown, "its folder cannot be named");
  UndoFile kept;
  kept.directory = *directory;
  kept.name = name;
  kept.shown = shown;
  kept.before = UndoStampOf(st);
  // The question, if any, comes after the store is let go.
  const std::optional<std::string> why = CopyIntoStore(file.get(), kept);
  if (!why) {
    pending_ = std::move(kept);
    return UndoKeep::Kept;
  }
  if (why->empty()) return UndoKeep::Changed;
  return CannotKeep(shown, *why);
}

std::optional<std::string> UndoRecorder::CopyIntoStore(int file_fd, UndoFile& kept) {
  if (!store_fd_) {
    auto opened = store_.Open(true);
    if (!opened) return opened.error();
    store_fd_ = std::move(*opened);
  }
  // One process at a time makes room and copies into the store.
  flock(store_fd_.get(), LOCK_EX);
  // Set up right after the lock is taken, so that each return below releases it before CannotKeep
  // puts its question.
  struct Unlock {
    int fd;
    ~Unlock() { flock(fd, LOCK_UN); }
  } unlock_store{store_fd_.get()};

  // The copy and its manifest line (its paths in hex).
  const uint64_t need = kept.before.size + kLineRoom + 2 * (kept.directory.size() + kept.name.size() + kept.shown.size());
  // Hex doubles the paths: 1000 bytes with paths of 12, 5 and 10 characters need 1000 + 256 + 54 =
  // 1310. This comes before MakeRoom because removing older runs cannot help a file above the
  // limit.
  if (need > store_.limit()) return std::string("it is larger than the store's limit");
  if (!store_.MakeRoom(store_fd_.get(), need, run_id_)) return std::string("the store is full");
  struct statvfs disk {};
  if (fstatvfs(store_fd_.get(), &disk) != 0) return std::string(std::strerror(errno));
  const uint64_t free_bytes = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (free_bytes < need + reserve_) return std::string("its disk has too little free space");

  if (!run_fd_) {
    auto made = store_.MakeRun(store_fd_.get(), std::time(nullptr), run_id_);
    if (!made) return made.error();
    run_fd_ = std::move(*made);
    next_original_ = 0;
    files_ = 0;
  }
  // Held until Finish: nobody removes the run while its file is written.
  flock(run_fd_.get(), LOCK_EX);
  kept.original = "original-" + std::to_string(next_original_++);
  // The counter moves on even when a copy fails, so O_EXCL does not run into a name used earlier
  // in this run.
  UniqueFd copy(openat(run_fd_.get(), kept.original.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0600));
  int error = copy ? 0 : errno;
  Sha256 hash;
  if (error == 0) error = CopyHashing(file_fd, copy.get(), kept.before.size, hash);
  struct stat after {};
  // A stamp that differs from the one taken before the copy means that the copy may mix old and
  // new bytes.
  const bool unchanged = error == 0 && fstat(file_fd, &after) == 0 && UndoStampOf(after) == kept.before;
  if (error != 0 || !unchanged) {
    if (copy) unlinkat(run_fd_.get(), kept.original.c_str(), 0);
    flock(run_fd_.get(), LOCK_UN);
    return error == 0 ? std::string() : std::string(std::strerror(error));
  }
  kept.original_hash = hash.HexDigest();
  // The run folder's lock is still held here and Finish releases it, so a Kept answer must be
  // followed by Finish even when the write failed.
  return std::nullopt;
}

void UndoRecorder::Finish(bool written, int dir_fd, const std::string& name, std::string_view text,
                          const FileIdentity& identity) {
  std::lock_guard lock(mutex_);
  if (!pending_ || !run_fd_) return;
  UndoFile file = std::move(*pending_);
  pending_.reset();
  if (written) {
    struct stat st {};
    if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && IdentityOf(st) == identity) {
      file.after = UndoStampOf(st);
    } else {
      // The name cannot be matched to the file that was written, so the stamp is built from the
      // identity and the text's size. RestoreFile compares just the device, inode and size of
      // `after`, so the zeros do not matter there.
      file.after = {identity.device, identity.inode, text.size(), 0, 0};
    }
    file.written_hash = Sha256Hex(text);
    if (AppendLine(run_fd_.get(), UndoManifestLine(file))) {
      ++files_;
    } else {
      Desktop().ErrorBox("The undo store could not record file " + file.shown + ": it cannot be undone.");
      unlinkat(run_fd_.get(), file.original.c_str(), 0);
    }
  } else {
    unlinkat(run_fd_.get(), file.original.c_str(), 0);
  }
  flock(run_fd_.get(), LOCK_UN);
}

std::string UndoRecorder::RunId() const {
  std::lock_guard lock(mutex_);
  return run_id_;
}

void UndoRecorder::EndRun() {
  std::lock_guard lock(mutex_);
  EndRunLocked();
}

void UndoRecorder::EndRunLocked() {
  if (run_fd_) {
    run_fd_.reset();
    // A run without a manifest line has nothing to undo, for example when its only write failed.
    // RemoveRun needs store_fd_ and run_id_, so both are cleared after it.
    if (files_ == 0 && store_fd_) UndoStore::RemoveRun(store_fd_.get(), run_id_);
  }
  store_fd_.reset();  // opened again for the next run (the folder may have gone meanwhile)
  run_id_.clear();
  pending_.reset();
  files_ = 0;
  next_original_ = 0;
}

}  // namespace vyx
