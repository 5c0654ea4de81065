/*
 * Puts the kept originals of a replacement run back and words the question and the report about
 * it. UndoReplacementRun finds the run, locks its folder and hands each manifest entry to
 * RestoreFile, which rewrites a file only if its inode, size and hash still match what the run
 * wrote. An empty string from RestoreFile means success; other text is the reason shown to the
 * user. Entries that were not restored stay in the manifest for a later attempt, and a run with
 * none left is removed.
 */
#include "text/undo_restore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>

#include "platform/file_rewrite.h"
#include "platform/sha256.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

// Opens the absolute directory path one component at a time from "/",
// never following a link; nullopt when a component is missing, a link or
// not a directory.
std::optional<UniqueFd> OpenDirectoryWithoutLinks(const std::string& path) {
  UniqueFd dir(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir || path.empty() || path[0] != '/') return std::nullopt;
  for (std::size_t at = 1; at < path.size();) {
    // At the last component find gives npos, which the minimum turns into the path's length.
    // "/home/u" gives "home" (1 to 5) and "u" (6 to 7), then at = 8 ends the loop.
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string part = path.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    if (part == "." || part == "..") return std::nullopt;
    UniqueFd next(openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return std::nullopt;
    dir = std::move(next);
  }
  return dir;
}

// Gives exactly size bytes or nothing: an early end, a read error and a byte beyond size all fail,
// so the callers hash a complete file.
std::optional<std::string> ReadAll(int fd, uint64_t size) {
  std::string text(size, '\0');
  for (uint64_t done = 0; done < size;) {
    const ssize_t n = pread(fd, text.data() + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<uint64_t>(n);
  }
  char extra;
  if (pread(fd, &extra, 1, static_cast<off_t>(size)) != 0) return std::nullopt;  // longer than it was
  return text;
}

std::string WhyNotWritten(const RewriteResult& result) {
  switch (result.status) {
    case RewriteStatus::Written: return {};
    case RewriteStatus::Refused: return "it cannot be written (error " + std::to_string(result.code) + ")";
    case RewriteStatus::ChangedMeanwhile: return "it was changed while it was restored";
    case RewriteStatus::Failed: return "writing it failed (error " + std::to_string(result.code) + ")";
    case RewriteStatus::RestoreFailed:
      return "writing it failed (error " + std::to_string(result.code) + "); its text is kept in " +
             result.saved_copy;
  }
  return "writing it failed";
}

// Restores one file; "" when restored, else why not.
std::string RestoreFile(int run_fd, const UndoFile& file) {
  const std::optional<UniqueFd> dir = OpenDirectoryWithoutLinks(file.directory);
  if (!dir) return "its folder is gone or is reached through a link now";
  struct stat named {};
  if (fstatat(dir->get(), file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return "it is gone";
  if (S_ISLNK(named.st_mode)) return "it is a symbolic link now";
  if (!S_ISREG(named.st_mode)) return "it is not a regular file now";

  UniqueFd fd(openat(dir->get(), file.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0) return "it cannot be read";
  // The name may have come to mean another file between the two looks; from here on the checks are
  // about the opened one.
  if (!S_ISREG(st.st_mode) || IdentityOf(st) != IdentityOf(named)) return "it was replaced by another file";
  // The checks go from cheap to costly: device and inode, then size, then the hash of the
  // contents. Times are not compared, so a file that was merely touched since the run can still be
  // restored.
  if (static_cast<uint64_t>(st.st_dev) != file.after.device || static_cast<uint64_t>(st.st_ino) != file.after.inode) {
    return "it is another file than the run wrote (other inode)";
  }
  if (static_cast<uint64_t>(st.st_size) != file.after.size) return "it was changed since the run (other size)";
  const std::optional<std::string> now = ReadAll(fd.get(), static_cast<uint64_t>(st.st_size));
  if (!now) return "it cannot be read";
  if (Sha256Hex(*now) != file.written_hash) return "it was changed since the run (other contents)";

  UniqueFd kept(openat(run_fd, file.original.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  struct stat kept_st {};
  // The size is compared before ReadAll allocates before.size bytes, so a wrong number in the
  // manifest does not turn into a huge allocation.
  if (!kept || fstat(kept.get(), &kept_st) != 0 || !S_ISREG(kept_st.st_mode) ||
      static_cast<uint64_t>(kept_st.st_size) != file.before.size) {
    return "its kept original is missing or damaged";
  }
  const std::optional<std::string> original = ReadAll(kept.get(), file.before.size);
  if (!original || Sha256Hex(*original) != file.original_hash) return "its kept original is missing or damaged";

  // The rewrite checks the name against this look once more right before
  // it renames or writes: a file changed after the hash above is left alone.
  const RewriteResult result = RewriteFile(dir->get(), file.name, *original, LoadedFileOf(st));
  return WhyNotWritten(result);
}

}  // namespace

// A run whose manifest names no file counts as fully restored, since 0 equals 0.
bool UndoOutcome::AllRestored() const { return error.empty() && RestoredCount() == files.size(); }

std::size_t UndoOutcome::RestoredCount() const {
  std::size_t n = 0;
  for (const UndoFileResult& f : files) n += f.restored ? 1 : 0;
  return n;
}

UndoOutcome UndoReplacementRun(const UndoStore& store, std::string_view id) {
  UndoOutcome outcome;
  struct stat folder {};
  // Asked first so that a store folder that does not exist gives a plain answer; after any other
  // lstat error the code goes on to Open.
  if (lstat(store.folder().c_str(), &folder) != 0 && errno == ENOENT) {
    outcome.error = "the undo store holds no run";
    return outcome;
  }
  auto store_fd = store.Open(false);
  if (!store_fd) {
    outcome.error = store_fd.error();
    return outcome;
  }
  std::string run_id(id);
  if (run_id.empty()) {
    const std::vector<UndoRunInfo> runs = store.ListRuns(store_fd->get());
    if (runs.empty()) {
      outcome.error = "the undo store holds no run";
      return outcome;
    }
    run_id = runs.back().id;
  }
  outcome.run_id = run_id;
  // This first reading serves to get the folder's descriptor, which the lock needs; its list of
  // files is not used.
  auto run = store.ReadRun(store_fd->get(), run_id);
  if (!run) {
    outcome.error = run.error();
    return outcome;
  }
  // Waits for a file a run is writing into the folder right now; keeps
  // the folder from being removed meanwhile.
  flock(run->folder.get(), LOCK_EX);
  // Read again under the lock: the manifest may have grown meanwhile.
  auto locked = store.ReadRun(store_fd->get(), run_id);
  if (!locked) {
    outcome.error = locked.error();
    return outcome;
  }
  std::vector<UndoFile> left;
  for (const UndoFile& file : locked->manifest.files) {
    const std::string why = RestoreFile(run->folder.get(), file);
    outcome.files.push_back({file.shown, why.empty(), why});
    if (!why.empty()) left.push_back(file);
  }
  // Restored files leave the run: an undo repeated later tries only what
  // was not restored.
  std::string manifest = UndoManifestHeader(locked->manifest.started);
  for (const UndoFile& file : left) manifest += UndoManifestLine(file);
  // Copies are deleted only once the shorter manifest is in place. The other way round, a stop in
  // between would leave lines whose originals are gone. If the replacement fails, this step
  // deletes no copy.
  if (ReplaceFileAt(run->folder.get(), "manifest", manifest)) {
    for (const UndoFile& file : locked->manifest.files) {
      bool kept = false;
      // Entries are matched by the name of their copy, which CopyIntoStore numbers apart within a
      // run.
      for (const UndoFile& l : left) kept = kept || l.original == file.original;
      if (!kept) unlinkat(run->folder.get(), file.original.c_str(), 0);
    }
  }
  flock(run->folder.get(), LOCK_UN);
  // The list is also empty when the manifest named no file. The run goes even if its manifest
  // could not be replaced, since nothing is left to retry.
  if (left.empty()) UndoStore::RemoveRun(store_fd->get(), run_id);
  return outcome;
}

std::string UndoRunStartText(int64_t started) {
  const std::time_t when = static_cast<std::time_t>(started);
  struct tm local {};
  localtime_r(&when, &local);
  // The format gives 19 characters for a four-digit year, which fits with the closing zero.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string UndoRunLine(const UndoRunInfo& run) {
  return run.id + "  " + UndoRunStartText(run.started) + "  " + std::to_string(run.files) +
         (run.files == 1 ? " file  " : " files  ") + std::to_string(run.bytes) + " bytes";
}

std::string UndoQuestion(const UndoRunInfo& run) {
  return "Undo the replacement run " + run.id + " of " + UndoRunStartText(run.started) + "?\nIts " +
         std::to_string(run.files) + (run.files == 1 ? " file gets" : " files get") +
         " the former text back where it still holds what the run wrote; a file changed since is left as it is.";
}

std::string UndoReportText(const UndoOutcome& outcome) {
  // UndoReplacementRun sets an error only before it handles the first file, so there are no
  // results to list here.
  if (!outcome.error.empty()) return "Undo: " + outcome.error + "\n";
  std::string text = "Undo of replacement run " + outcome.run_id + ":\n";
  for (const UndoFileResult& f : outcome.files) {
    text += f.restored ? "restored: " + f.shown + "\n" : "not restored: " + f.shown + " (" + f.why + ")\n";
  }
  const std::size_t restored = outcome.RestoredCount();
  text += std::to_string(restored) + " of " + std::to_string(outcome.files.size()) + " files restored";
  // With 2 of 3 files restored the line reads "2 of 3 files restored, 1 not restored (left as they
  // are)".
  if (restored != outcome.files.size()) {
    text += ", " + std::to_string(outcome.files.size() - restored) + " not restored (left as they are)";
  }
  return text + "\n";
}

}  // namespace vyx
