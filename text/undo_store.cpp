/*
 * Keeps a folder of replacement runs on disk, each run a subfolder with a manifest and the
 * original files, and lists, reads, creates and removes them. Callers first get a descriptor from
 * Open, then pass it to the other methods, which reach runs relative to it rather than by full
 * path. MakeRun writes a manifest holding just the header; file lines in the format of
 * UndoManifestLine come back through ParseUndoManifest when ReadRun loads a run. MakeRoom ties
 * listing, measuring and removal together to stay under the size limit. The only state in the
 * object is the folder path and that limit; everything else is read from disk on each call.
 */
#include "text/undo_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/user_dirs.h"

namespace vyx {
namespace {

constexpr std::string_view kHeaderWord = "vyx-undo";
constexpr std::string_view kManifest = "manifest";

// The names of a run's folder that the store made: the manifest, its
// replacement while it is written, and the originals.
bool IsRunFile(std::string_view entry) {
  // The middle name must match the temporary name ReplaceFileAt builds for the manifest, "." +
  // "manifest" + ".new". If the two drift apart, a leftover from a crash would keep RemoveRun from
  // emptying the folder.
  return entry == kManifest || entry == ".manifest.new" || entry.starts_with("original-");
}

// Bounds how many successive numbers MakeRun tries for one second before it gives up.
constexpr int kIdTries = 1000;

// Manifest fields are split at spaces and lines at '\n', so paths are written in hex to let them
// hold either. An empty string becomes "-", which cannot be mistaken for hex digits.
std::string Hex(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char ch : bytes) {
    out.push_back(kDigits[ch >> 4]);
    out.push_back(kDigits[ch & 0xf]);
  }
  return out;
}

// Reverses Hex: "2f746d70" gives "/tmp" and "-" gives an empty string. An odd length or a
// character other than 0-9 and a-f gives nullopt; upper-case digits are refused too, as Hex does
// not write them.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex == "-") return std::string();
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high << 4 | low));
  }
  return out;
}

// Splits at single spaces, so two spaces in a row yield an empty field between them and the field
// count grows; callers that check the exact count then reject the line. The views point into
// `line` and must not outlive its text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < line.size();) {
    // Without a further space, find returns npos and min turns it into the end of the line, so the
    // last field needs no separate case.
    const std::size_t end = std::min(line.find(' ', at), line.size());
    out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Accepts the text only when the number uses up all of it: "12x", an empty field and a value too
// large for Number all fail.
template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

void AppendStamp(std::string& out, const UndoStamp& s) {
  out += ' ' + std::to_string(s.device) + ' ' + std::to_string(s.inode) + ' ' + std::to_string(s.size) + ' ' +
         std::to_string(s.mtime_sec) + ' ' + std::to_string(s.mtime_nsec);
}

// Reads five fields starting at `at`, in the order AppendStamp writes them. It does not check the
// bounds, so the caller must have checked the field count first.
bool ParseStamp(const std::vector<std::string_view>& f, std::size_t at, UndoStamp& s) {
  return ParseNumber(f[at], s.device) && ParseNumber(f[at + 1], s.inode) && ParseNumber(f[at + 2], s.size) &&
         ParseNumber(f[at + 3], s.mtime_sec) && ParseNumber(f[at + 4], s.mtime_nsec);
}

bool IsHash(std::string_view text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<UndoFile> ParseFileLine(std::string_view line) {
  const std::vector<std::string_view> f = Fields(line);
  // The 17 fields are the word "file", the original's name, three hex strings (1 to 4), two stamps
  // of five numbers (5 to 9 and 10 to 14) and two hashes (15 and 16). Adding a field means
  // changing this count, the indexes below and UndoManifestLine together.
  if (f.size() != 17 || f[0] != "file") return std::nullopt;
  UndoFile file;
  file.original = std::string(f[1]);
  if (!file.original.starts_with("original-")) return std::nullopt;
  const auto directory = FromHex(f[2]), name = FromHex(f[3]), shown = FromHex(f[4]);
  // The name has to be a single entry of its directory, hence neither empty nor holding a '/'. The
  // shown name may be empty.
  if (!directory || !name || !shown || name->empty() || name->find('/') != std::string::npos) return std::nullopt;
  if (!directory->starts_with('/')) return std::nullopt;
  file.directory = *directory;
  file.name = *name;
  file.shown = *shown;
  if (!ParseStamp(f, 5, file.before) || !ParseStamp(f, 10, file.after)) return std::nullopt;
  if (!IsHash(f[15]) || !IsHash(f[16])) return std::nullopt;
  file.original_hash = std::string(f[15]);
  file.written_hash = std::string(f[16]);
  return file;
}

// Makes each missing folder of the absolute path `path` (0700).
bool MakeFolders(const std::string& path) {
  // Starts at 1 to skip the leading '/', and acts at each later '/' and at the end: "/a/b" makes
  // "/a" at 2 and "/a/b" at 4. A folder that exists already counts as success.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Opens the folder `name` of parent_fd without following a link; it must
// be the user's own, and is narrowed to 0700.
std::expected<UniqueFd, std::string> OpenOwnFolder(int parent_fd, const char* name, const std::string& shown) {
  // Owner and mode are checked on the opened descriptor, not on the path, so they belong to the
  // very folder that is returned even if the name is exchanged meanwhile.
  UniqueFd fd(openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return std::unexpected(shown + ": " + std::strerror(errno));
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return std::unexpected(shown + ": " + std::strerror(errno));
  if (st.st_uid != geteuid()) return std::unexpected(shown + ": belongs to another user");
  if ((st.st_mode & 077) != 0 && fchmod(fd.get(), 0700) != 0) {
    return std::unexpected(shown + ": cannot be made private: " + std::strerror(errno));
  }
  return fd;
}

// Every run folder's id, oldest first.
std::vector<std::string> RunIds(int store_fd) {
  std::vector<std::string> ids;
  // closedir also closes the descriptor given to fdopendir, so a duplicate is handed over and the
  // caller's store_fd stays open.
  const int dup_fd = fcntl(store_fd, F_DUPFD_CLOEXEC, 0);
  if (dup_fd < 0) return ids;
  DIR* dir = fdopendir(dup_fd);
  if (dir == nullptr) {
    close(dup_fd);
    return ids;
  }
  // The duplicate shares its read position with store_fd, so without the rewind a second listing
  // would start where the last one ended and find nothing.
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    if (UndoStore::LooksLikeRunId(entry->d_name)) ids.emplace_back(entry->d_name);
  }
  closedir(dir);
  // readdir gives no useful order. Ids begin with a fixed-width UTC time, so sorting them as text
  // puts 20261218-100631-001 before 20261218-100632-001.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The names of the entries of dir_fd other than "." and "..".
std::vector<std::string> EntryNames(int dir_fd) {
  std::vector<std::string> names;
  const int dup_fd = fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
  if (dup_fd < 0) return names;
  DIR* dir = fdopendir(dup_fd);
  if (dir == nullptr) {
    close(dup_fd);
    return names;
  }
  rewinddir(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

}  // namespace

UndoStamp UndoStampOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

std::string UndoManifestHeader(int64_t started) {
  return std::string(kHeaderWord) + " 1 " + std::to_string(started) + '\n';
}

std::string UndoManifestLine(const UndoFile& file) {
  // For a.txt in /tmp the line begins "file original-1 2f746d70 612e747874". The original's name
  // and the hashes go in without hex, so they must hold no spaces.
  std::string line = "file " + file.original + ' ' + Hex(file.directory) + ' ' + Hex(file.name) + ' ' + Hex(file.shown);
  AppendStamp(line, file.before);
  AppendStamp(line, file.after);
  line += ' ' + file.original_hash + ' ' + file.written_hash + '\n';
  return line;
}

std::optional<UndoManifest> ParseUndoManifest(std::string_view text) {
  const std::size_t header_end = text.find('\n');
  if (header_end == std::string_view::npos) return std::nullopt;
  const std::vector<std::string_view> header = Fields(text.substr(0, header_end));
  UndoManifest manifest;
  if (header.size() != 3 || header[0] != kHeaderWord || header[1] != "1" ||
      !ParseNumber(header[2], manifest.started)) {
    return std::nullopt;
  }
  // Only whole lines count: a line a crash cut short has no '\n' (or does
  // not parse) and is left out.
  for (std::size_t at = header_end + 1; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;
    if (std::optional<UndoFile> file = ParseFileLine(text.substr(at, end - at))) {
      manifest.files.push_back(std::move(*file));
    }
    at = end + 1;
  }
  return manifest;
}

std::optional<std::string> UndoStore::DefaultFolder() {
  const std::optional<std::string> state = UserStateDirectory();
  if (!state) return std::nullopt;
  return *state + "/vyx/undo";
}

std::expected<UniqueFd, std::string> UndoStore::Open(bool create) const {
  if (folder_.empty() || folder_[0] != '/') return std::unexpected("the undo store has no folder");
  const std::size_t slash = folder_.find_last_of('/');
  // For a folder directly under the root, such as "/undo", the part before the slash is empty and
  // "/" has to stand in for it. Links are followed on the way to the parent but not at the last
  // component.
  const std::string parent = slash == 0 ? "/" : folder_.substr(0, slash);
  const std::string leaf = folder_.substr(slash + 1);
  if (create && !MakeFolders(folder_)) return std::unexpected(folder_ + ": " + std::strerror(errno));
  UniqueFd parent_fd(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent_fd) return std::unexpected(parent + ": " + std::strerror(errno));
  return OpenOwnFolder(parent_fd.get(), leaf.c_str(), folder_);
}

bool UndoStore::LooksLikeRunId(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::isdigit(static_cast<unsigned char>(id[0])) &&
         id.find_first_not_of("0123456789-") == std::string_view::npos;
}

std::vector<UndoRunInfo> UndoStore::ListRuns(int store_fd) const {
  std::vector<UndoRunInfo> runs;
  for (const std::string& id : RunIds(store_fd)) {
    auto run = ReadRun(store_fd, id);
    // Runs that cannot be read, and runs with only a header so far, are passed over rather than
    // reported. The order of RunIds is kept, and LastRun relies on it when it takes the last
    // element.
    if (!run || run->manifest.files.empty()) continue;
    runs.push_back({id, run->manifest.started, run->manifest.files.size(), RunBytes(store_fd, id)});
  }
  return runs;
}

std::optional<UndoRunInfo> UndoStore::LastRun() const {
  auto store = Open(false);
  if (!store) return std::nullopt;
  std::vector<UndoRunInfo> runs = ListRuns(store->get());
  if (runs.empty()) return std::nullopt;
  return runs.back();
}

std::expected<UndoStore::OpenRun, std::string> UndoStore::ReadRun(int store_fd, std::string_view id) const {
  const std::string name(id);
  // Checked before the id is used as a path: the spelling allows neither '/' nor '.', so an id
  // cannot lead out of the store folder.
  if (!LooksLikeRunId(id)) return std::unexpected("no run " + name + " in the undo store");
  struct stat st {};
  if (fstatat(store_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::unexpected("no run " + name + " in the undo store");
  }
  auto folder = OpenOwnFolder(store_fd, name.c_str(), name);
  if (!folder) return std::unexpected(folder.error());
  const std::optional<std::string> text = ReadFileAt(folder->get(), std::string(kManifest));
  if (!text) {
    // A folder whose manifest is gone (a run removed while something else
    // stayed in its folder) holds no run.
    if (errno == ENOENT) return std::unexpected("no run " + name + " in the undo store");
    return std::unexpected("run " + name + ": its manifest cannot be read");
  }
  std::optional<UndoManifest> manifest = ParseUndoManifest(*text);
  if (!manifest) return std::unexpected("run " + name + ": its manifest is damaged");
  return OpenRun{std::move(*folder), std::move(*manifest)};
}

std::expected<UniqueFd, std::string> UndoStore::MakeRun(int store_fd, std::time_t now, std::string& id) const {
  // UTC keeps ids in time order when local time is set back an hour in autumn.
  struct tm utc {};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // A new run sorts after every run of the same second, also one whose
  // folder was removed to make room for it.
  int first = 1;
  for (const std::string& existing : RunIds(store_fd)) {
    int n = 0;
    if (existing.starts_with(std::string(stamp) + "-") &&
        ParseNumber(std::string_view(existing).substr(std::strlen(stamp) + 1), n)) {
      // With -001 and -003 present for this second, the search starts at 4 and not at the gap left
      // by 2.
      first = std::max(first, n + 1);
    }
  }
  for (int n = first; n < first + kIdTries; ++n) {
    char candidate[48];
    std::snprintf(candidate, sizeof candidate, "%s-%03d", stamp, n);
    // mkdirat both tests and claims the name in one step; EEXIST means that another process got
    // there first, and the next number is tried.
    if (mkdirat(store_fd, candidate, 0700) != 0) {
      if (errno == EEXIST) continue;
      return std::unexpected(folder_ + ": " + std::strerror(errno));
    }
    auto folder = OpenOwnFolder(store_fd, candidate, candidate);
    if (!folder) return folder;
    if (!ReplaceFileAt(folder->get(), std::string(kManifest), UndoManifestHeader(now))) {
      // RemoveRun makes system calls of its own that can overwrite errno, so the cause is saved
      // before the half-made run is cleared away.
      const int err = errno;
      RemoveRun(store_fd, candidate);
      return std::unexpected(folder_ + ": " + std::strerror(err));
    }
    id = candidate;
    return folder;
  }
  return std::unexpected(folder_ + ": no free run name");
}

bool UndoStore::RemoveRun(int store_fd, std::string_view id) {
  const std::string name(id);
  if (!LooksLikeRunId(id)) return false;
  UniqueFd folder(openat(store_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return false;
  // LOCK_NB makes a busy run fail at once instead of waiting. The lock lasts until `folder` is
  // closed on return, so it covers the whole removal.
  if (flock(folder.get(), LOCK_EX | LOCK_NB) != 0) return false;  // in use
  // Only a folder this program made (it holds a manifest; one made just
  // before a crash may still be empty) loses what it holds.
  const std::optional<std::string> manifest = ReadFileAt(folder.get(), std::string(kManifest));
  // AT_REMOVEDIR succeeds only on an empty folder, so one with contents but no readable manifest
  // stays as it is.
  if (!manifest || !ParseUndoManifest(*manifest)) return unlinkat(store_fd, name.c_str(), AT_REMOVEDIR) == 0;
  for (const std::string& entry : EntryNames(folder.get())) {
    // Only the names a run is made of: anything else put there is left, and
    // with it the folder.
    struct stat st {};
    if (IsRunFile(entry) && fstatat(folder.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      unlinkat(folder.get(), entry.c_str(), 0);
    }
  }
  // The run is gone once its manifest is; its folder goes when nothing else is in it.
  unlinkat(store_fd, name.c_str(), AT_REMOVEDIR);
  // Asked through the open descriptor, which still works after the folder's name is gone; the
  // lookup then fails and the run counts as removed.
  return faccessat(folder.get(), std::string(kManifest).c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0;
}

// Adds up file sizes, not disk blocks, and gives 0 when the folder cannot be opened. The id's
// spelling is not checked here.
uint64_t UndoStore::RunBytes(int store_fd, std::string_view id) {
  const std::string name(id);
  UniqueFd folder(openat(store_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder) return 0;
  uint64_t total = 0;
  for (const std::string& entry : EntryNames(folder.get())) {
    struct stat st {};
    if (IsRunFile(entry) && fstatat(folder.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      total += static_cast<uint64_t>(st.st_size);
    }
  }
  return total;
}

bool UndoStore::MakeRoom(int store_fd, uint64_t need, std::string_view keep) const {
  // A need above the whole limit is refused first, before any older run is given up in vain.
  if (need > limit_) return false;
  std::vector<std::pair<std::string, uint64_t>> runs;
  uint64_t total = 0;
  for (std::string& id : RunIds(store_fd)) {
    const uint64_t bytes = RunBytes(store_fd, id);
    total += bytes;
    runs.emplace_back(std::move(id), bytes);
  }
  for (const auto& [id, bytes] : runs) {
    // With a limit of 256, a need of 20 and runs of 100, 90 and 60, the total of 250 is too much;
    // dropping the oldest leaves 150, and 170 fits, so the other two stay.
    if (total + need <= limit_) break;
    if (id == keep) continue;
    // Only a run that really went is subtracted, so locked runs still count against the limit, as
    // does `keep`.
    if (RemoveRun(store_fd, id)) total -= bytes;
  }
  return total + need <= limit_;
}

bool ReplaceFileAt(int dir_fd, const std::string& name, std::string_view text) {
  const std::string temp = "." + name + ".new";
  // O_TRUNC lets a temporary file left by an earlier crash be used again.
  UniqueFd fd(openat(dir_fd, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = write(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  // The data must be on disk before the rename; otherwise a crash could leave the final name
  // pointing at an empty or partial file.
  ok = ok && fsync(fd.get()) == 0;
  fd.reset();
  if (!ok || renameat(dir_fd, temp.c_str(), dir_fd, name.c_str()) != 0) {
    const int err = errno;
    unlinkat(dir_fd, temp.c_str(), 0);
    errno = err;
    return false;
  }
  // Flushes the rename itself. Its result is not looked at, since the new file is already in place
  // by then.
  fsync(dir_fd);
  return true;
}

std::optional<std::string> ReadFileAt(int dir_fd, const std::string& name) {
  // O_NONBLOCK keeps the open from hanging on a FIFO of that name, which the regular-file check
  // then turns away. When the open fails, errno is what ReadRun uses to tell a missing manifest
  // from an unreadable one.
  UniqueFd fd(openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return std::nullopt;
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace vyx
