/*
 * Maps drive letters to host directories through a table of 26 slots that is never changed once
 * published. Readers take a shared pointer to the current table under the mutex and then work on
 * it without the lock; writers build a new table, swap the pointer and raise the generation. The
 * first reader builds the table if nobody has configured one. Host paths are traced back to a
 * letter by climbing from the full path towards "/".
 */
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/mounts.h"

namespace vyx {
namespace {

constexpr int kLetters = 26;
using DriveTable = std::array<std::optional<DriveInfo>, kLetters>;

std::mutex g_mutex;
std::shared_ptr<const DriveTable> g_table;  // guarded by g_mutex; the table itself is immutable
// Changed only under g_mutex, but DriveMapGeneration loads it after Snapshot has released the
// lock, hence atomic.
std::atomic<uint64_t> g_generation{0};

// 'c' and 'C' both give 2. Callers index the table with the result, so anything outside A-Z must
// come back as nullopt.
std::optional<int> LetterIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return letter - 'A';
}

std::string_view Trim(std::string_view s) {
  const size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// Absolute path components with "." and ".." resolved in the text.
std::vector<std::string> HostComponents(std::string_view path) {
  std::string full;
  if (!path.starts_with('/')) {
    // With a null buffer getcwd allocates the text itself, so it has to be freed here. When it
    // fails, the relative path is resolved from "/".
    if (char* cwd = getcwd(nullptr, 0)) {
      full = cwd;
      std::free(cwd);
    }
    full += '/';
  }
  full += path;
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= full.size()) {
    // The last part has no slash after it; min turns npos into the end of the text, and pos then
    // steps past the size and ends the loop.
    const size_t end = std::min(full.find('/', pos), full.size());
    const std::string_view part = std::string_view(full).substr(pos, end - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    pos = end + 1;
  }
  return parts;
}

// Joins the half-open range [begin, end), without a slash at either end; an empty range gives "".
// LocateHostPath cuts one list into prefix and rest this way.
std::string JoinComponents(const std::vector<std::string>& parts, size_t begin, size_t end) {
  std::string out;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) out += '/';
    out += parts[i];
  }
  return out;
}

// A root that stat cannot reach still yields a drive: present stays false and fixed stays true, so
// the letter is mapped but can be matched by text only.
DriveInfo MakeDrive(char letter, std::string_view root) {
  DriveInfo drive;
  drive.letter = letter;
  const std::vector<std::string> parts = HostComponents(root);
  // LocateHostPath builds its prefixes in the same form, "/" plus joined components, which is what
  // lets it compare roots as plain text.
  drive.root = "/";
  drive.root += JoinComponents(parts, 0, parts.size());
  struct stat st {};
  if (stat(drive.root.c_str(), &st) == 0) {
    drive.present = true;
    drive.device = st.st_dev;
    drive.inode = st.st_ino;
    drive.fixed = !IsRemovableDevice(st.st_dev).value_or(false);
  }
  return drive;
}

std::vector<std::pair<char, std::string>> DefaultDriveMap() {
  std::vector<std::pair<char, std::string>> map{{'C', "/"}};
  std::vector<dev_t> devices_taken;
  struct stat st {};
  // The root's device counts as taken from the start, so another mount of the same file system
  // gets no second letter.
  if (stat("/", &st) == 0) devices_taken.push_back(st.st_dev);
  char next = 'D';
  for (const MountEntry& mount : ReadMounts()) {
    // D to Z gives 23 letters; mounts after that stay unmapped.
    if (next > 'Z') break;
    if (mount.mount_point == "/" || !IsLocalDiskFileSystem(mount.fs_type)) continue;
    if (stat(mount.mount_point.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (std::find(devices_taken.begin(), devices_taken.end(), st.st_dev) != devices_taken.end()) continue;
    devices_taken.push_back(st.st_dev);
    map.emplace_back(next++, mount.mount_point);
  }
  return map;
}

// The map of the first source that says anything (VYX_DRIVES, then the
// profile, then the mounted file systems); error: the message when that
// source holds a bad entry.
std::shared_ptr<const DriveTable> BuildTable(std::string_view profile_drive_map, std::optional<std::string>& error) {
  std::vector<std::pair<char, std::string>> map;
  // Returns false only for a blank text, which passes the turn to the next source. A text whose
  // entries are all bad still returns true and leaves the map empty.
  auto take = [&](std::string_view text, const char* source) {
    if (Trim(text).empty()) return false;
    map = ParseDriveMap(text);
    if (const std::optional<std::string> bad = BadDriveMapEntry(text)) {
      error = "Bad drive map entry '" + *bad + "' in " + source +
              ": each entry is a drive letter A-Z, '=' and an absolute directory (C=/;D=/srv/data).";
    }
    return true;
  };
  const char* env = std::getenv("VYX_DRIVES");
  if (!(env && take(env, "VYX_DRIVES")) && !take(profile_drive_map, "the profile key DriveMap")) {
    map = DefaultDriveMap();
  }
  auto table = std::make_shared<DriveTable>();
  // The subtraction needs letters in A-Z, which both ParseDriveMap and DefaultDriveMap guarantee.
  for (const auto& [letter, root] : map) (*table)[letter - 'A'] = MakeDrive(letter, root);
  return table;
}

// The returned pointer keeps its table alive, so a reader can finish with it even if a new map is
// published meanwhile.
std::shared_ptr<const DriveTable> Snapshot() {
  std::lock_guard lock(g_mutex);
  if (!g_table) {
    std::optional<std::string> ignored;  // reported by the program's own ConfigureDrives call
    g_table = BuildTable({}, ignored);
    g_generation.fetch_add(1);
  }
  return g_table;
}

// A drive that is not present holds zeros for device and inode, which must not take part in the
// comparison.
bool SameFile(const DriveInfo& drive, const struct stat& st) {
  return drive.present && drive.device == st.st_dev && drive.inode == st.st_ino;
}

}  // namespace

std::vector<std::pair<char, std::string>> ParseDriveMap(std::string_view text) {
  // One slot per letter gives both the letter order and the rule that a later entry wins. "d: =
  // /srv/data/; C=/" ends as C "/" and D "/srv/data".
  std::array<std::optional<std::string>, kLetters> roots;
  while (!text.empty()) {
    const size_t end = text.find(';');
    std::string_view entry = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (entry.empty()) continue;
    const std::optional<int> index = LetterIndex(entry[0]);
    entry.remove_prefix(1);
    if (entry.starts_with(':')) entry.remove_prefix(1);
    entry = Trim(entry);
    if (!index || !entry.starts_with('=')) continue;
    std::string_view root = Trim(entry.substr(1));
    if (!root.starts_with('/')) continue;
    while (root.size() > 1 && root.ends_with('/')) root.remove_suffix(1);
    roots[*index] = std::string(root);
  }
  std::vector<std::pair<char, std::string>> map;
  for (int i = 0; i < kLetters; ++i) {
    if (roots[i]) map.emplace_back(static_cast<char>('A' + i), *roots[i]);
  }
  return map;
}

// Goes through the same steps and tests as ParseDriveMap and must change together with it, or an
// entry could be dropped without a message.
std::optional<std::string> BadDriveMapEntry(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find(';');
    const std::string_view typed = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (typed.empty()) continue;
    std::string_view entry = typed;
    const std::optional<int> index = LetterIndex(entry[0]);
    entry.remove_prefix(1);
    if (entry.starts_with(':')) entry.remove_prefix(1);
    entry = Trim(entry);
    if (!index || !entry.starts_with('=') || !Trim(entry.substr(1)).starts_with('/')) return std::string(typed);
  }
  return std::nullopt;
}

std::optional<std::string> ConfigureDrives(std::string_view profile_drive_map) {
  std::optional<std::string> error;
  // Built before the lock is taken, so readers go on with the old map while mounts and roots are
  // examined.
  std::shared_ptr<const DriveTable> table = BuildTable(profile_drive_map, error);
  std::lock_guard lock(g_mutex);
  g_table = std::move(table);
  g_generation.fetch_add(1);
  return error;
}

std::optional<char> MapDirectoryAsDrive(std::string_view host_directory) {
  std::lock_guard lock(g_mutex);
  if (!g_table) {
    std::optional<std::string> ignored;
    g_table = BuildTable({}, ignored);
  }
  // Works on a copy, because readers may still hold the current table. The lock is held from the
  // copy to the swap, so no map published in between can be lost.
  auto table = std::make_shared<DriveTable>(*g_table);
  for (int i = 'D' - 'A'; i < kLetters; ++i) {
    if ((*table)[i]) continue;
    (*table)[i] = MakeDrive(static_cast<char>('A' + i), host_directory);
    g_table = std::move(table);
    g_generation.fetch_add(1);
    return static_cast<char>('A' + i);
  }
  return std::nullopt;
}

uint64_t DriveMapGeneration() {
  // Makes sure a table exists first; otherwise the first later read would build one and change the
  // number just returned.
  Snapshot();
  return g_generation.load();
}

uint32_t LogicalDriveMap() {
  const auto table = Snapshot();
  uint32_t bits = 0;
  for (int i = 0; i < kLetters; ++i) {
    if ((*table)[i]) bits |= 1u << i;
  }
  return bits;
}

std::vector<DriveInfo> ListDrives() {
  const auto table = Snapshot();
  std::vector<DriveInfo> drives;
  for (const auto& drive : *table) {
    if (drive) drives.push_back(*drive);
  }
  return drives;
}

std::optional<DriveInfo> FindDrive(char letter) {
  const std::optional<int> index = LetterIndex(letter);
  if (!index) return std::nullopt;
  // The slot is copied into the result before the temporary snapshot pointer is released.
  return (*Snapshot())[*index];
}

std::optional<std::string> DriveRoot(char letter) {
  if (auto drive = FindDrive(letter)) return drive->root;
  return std::nullopt;
}

bool IsFixedDisk(char letter) {
  const auto drive = FindDrive(letter);
  return drive && drive->fixed;
}

std::optional<uint64_t> DriveDevice(char letter) {
  const auto drive = FindDrive(letter);
  if (!drive || !drive->present) return std::nullopt;
  return drive->device;
}

std::optional<HostLocation> LocateHostPath(std::string_view host_path) {
  const auto table = Snapshot();
  const std::vector<std::string> parts = HostComponents(host_path);
  // The test decrements before the body runs, so depth goes from parts.size() down to 0 without an
  // unsigned wrap inside the loop. With C=/ and D=/srv/data, "/srv/data/a/b" starts at depth 4 and
  // matches D at depth 2, leaving "a/b".
  for (size_t depth = parts.size() + 1; depth-- > 0;) {
    std::string prefix = "/";
    prefix += JoinComponents(parts, 0, depth);
    auto found = [&](const DriveInfo& drive) {
      return HostLocation{drive.letter, JoinComponents(parts, depth, parts.size())};
    };
    // Text comes first, so a root that could not be examined can still match.
    for (const auto& drive : *table) {
      if (drive && drive->root == prefix) return found(*drive);
    }
    struct stat st {};
    // Only the full path uses lstat: a link belongs to the drive it lies on, not to that of its
    // target. The shorter prefixes are directories passed through, so their links are followed.
    const int rc = depth == parts.size() ? lstat(prefix.c_str(), &st) : stat(prefix.c_str(), &st);
    // A name that does not exist yet is no failure; its parent is tried next.
    if (rc != 0) continue;
    for (const auto& drive : *table) {
      if (drive && SameFile(*drive, st)) return found(*drive);
    }
  }
  return std::nullopt;
}

std::optional<char> DriveOfHostPath(std::string_view host_path) {
  if (auto location = LocateHostPath(host_path)) return location->letter;
  return std::nullopt;
}

}  // namespace vyx
