// The undo store of replacement runs: one owner-only folder under
// $XDG_STATE_HOME/vyx/undo/ (made 0700, its owner checked), holding one
// folder per run. A run folder holds the original bytes of every file the
// run wrote ("original-N", 0600) and a manifest: per file its real host
// directory and name, the name shown in reports, its device, inode, size
// and modification stamp before and after the run, and the SHA-256 of the
// original and of what the run wrote.
//
// The manifest starts with a header line and grows by one line per file,
// each appended with a single write and flushed before the next file is
// touched; a line cut short by a crash does not parse and is ignored. When
// an undo removes files from it, it is rewritten under a temporary name
// and renamed into place.
//
// A run folder is locked (flock) while something writes or restores in it,
// so that another process making room never removes it meanwhile.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace vyx {

inline constexpr uint64_t kDefaultUndoStoreLimit = uint64_t{256} << 20;

// A file's identity, size and modification stamp at one moment.
struct UndoStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtime_sec = 0;
  int64_t mtime_nsec = 0;
  friend bool operator==(const UndoStamp&, const UndoStamp&) = default;
};

UndoStamp UndoStampOf(const struct stat& st);

// One file a run wrote.
struct UndoFile {
  std::string original;   // the name of its kept bytes in the run folder
  std::string directory;  // the real host path of its directory (no links)
  std::string name;       // its name in that directory
  std::string shown;      // the name reports show (DOS form)
  UndoStamp before, after;
  std::string original_hash;  // SHA-256 (hex) of the kept bytes
  std::string written_hash;   // SHA-256 (hex) of what the run wrote
};

// One run as listed: its id (UTC start, "20261218-100631-001"), its start
// as seconds since the epoch, its files and the bytes its folder holds.
struct UndoRunInfo {
  std::string id;
  int64_t started = 0;
  std::size_t files = 0;
  uint64_t bytes = 0;
};

// The manifest's header line and one file's line (each ending in '\n'),
// and the reading of a whole manifest; nullopt when the header is not one.
std::string UndoManifestHeader(int64_t started);
std::string UndoManifestLine(const UndoFile& file);
struct UndoManifest {
  int64_t started = 0;
  std::vector<UndoFile> files;
};
std::optional<UndoManifest> ParseUndoManifest(std::string_view text);

class UndoStore {
 public:
  // The store in `folder` (a host path), keeping at most `limit` bytes.
  UndoStore(std::string folder, uint64_t limit) : folder_(std::move(folder)), limit_(limit) {}

  // $XDG_STATE_HOME/vyx/undo (~/.local/state/vyx/undo); nullopt without a home.
  static std::optional<std::string> DefaultFolder();

  const std::string& folder() const { return folder_; }
  uint64_t limit() const { return limit_; }

  // Opens the store folder. With create, missing folders on the way are
  // made (0700). The folder must be a directory (not a link) owned by the
  // user; wider permissions are narrowed to 0700. The error says why not.
  std::expected<UniqueFd, std::string> Open(bool create) const;

  // The runs that hold files, oldest first.
  std::vector<UndoRunInfo> ListRuns(int store_fd) const;

  // The newest run that holds files; nullopt when there is none (or no store).
  std::optional<UndoRunInfo> LastRun() const;

  // The run `id` of the store (manifest and folder); the error says why not.
  struct OpenRun {
    UniqueFd folder;
    UndoManifest manifest;
  };
  std::expected<OpenRun, std::string> ReadRun(int store_fd, std::string_view id) const;

  // Makes a new, empty run folder (with its manifest header) named after
  // the time `now`; its id goes to id.
  std::expected<UniqueFd, std::string> MakeRun(int store_fd, std::time_t now, std::string& id) const;

  // Removes a run folder and what it holds (regular files only; a folder
  // holding anything else stays). False when it is locked by someone
  // writing or restoring in it, or could not be removed.
  static bool RemoveRun(int store_fd, std::string_view id);

  // Bytes held by one run folder.
  static uint64_t RunBytes(int store_fd, std::string_view id);

  // Makes room for `need` more bytes within the limit, removing the oldest
  // runs other than `keep` first. False when even that leaves too little
  // room (a run that is locked stays).
  bool MakeRoom(int store_fd, uint64_t need, std::string_view keep) const;

  // True when `id` is spelled as a run id (digits and '-' only).
  static bool LooksLikeRunId(std::string_view id);

 private:
  std::string folder_;
  uint64_t limit_;
};

// Writes text as `name` in dir_fd under a temporary name, flushed, then
// renamed into place; false when any step fails (the old file stays).
bool ReplaceFileAt(int dir_fd, const std::string& name, std::string_view text);

// Reads a whole regular file (not following a link) of dir_fd; nullopt on failure.
std::optional<std::string> ReadFileAt(int dir_fd, const std::string& name);

}  // namespace vyx
