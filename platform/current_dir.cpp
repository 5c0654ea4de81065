/*
 * Keeps a current drive and one current directory per drive letter inside the process, without
 * changing the host's working directory. The state starts from that directory and is reached
 * through Fresh with g_mutex held. When the drive map generation changes, Fresh discards the whole
 * state, earlier settings included, and builds it anew.
 */
#include "platform/current_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "platform/case_lookup.h"
#include "platform/dos_path.h"
#include "platform/drives.h"

namespace vyx {
namespace {

struct State {
  uint64_t generation = 0;  // drive map the state belongs to; 0 = none yet
  char current = 0;
  // Index 0 is drive A. Each entry lists the components below the drive's root, so an empty list
  // is the root itself.
  std::array<std::vector<std::string>, 26> dirs;
};

std::mutex g_mutex;
State g_state;  // guarded by g_mutex

std::vector<std::string> SplitHostRest(std::string_view rest) {
  return DosComponents(rest, {});  // '/' is a separator there too
}

// Brings the state in line with the drive map; call with g_mutex held.
State& Fresh() {
  // Read before the map: if the map changes in between, the older number is stored and the next
  // call rebuilds the state.
  const uint64_t generation = DriveMapGeneration();
  if (g_state.generation == generation) return g_state;
  g_state = State{};
  g_state.generation = generation;
  const uint32_t mapped = LogicalDriveMap();
  // With a null buffer getcwd allocates the result, hence the free below.
  if (char* cwd = getcwd(nullptr, 0)) {
    if (auto location = LocateHostPath(cwd)) {
      g_state.current = location->letter;
      g_state.dirs[location->letter - 'A'] = SplitHostRest(location->rest);
    }
    std::free(cwd);
  }
  // When the working directory lies on no drive, C is preferred, then the lowest mapped letter:
  // with D and F mapped it is D. With no drive mapped, current stays 0.
  if (g_state.current == 0 && (mapped & (1u << 2))) g_state.current = 'C';
  for (int i = 0; g_state.current == 0 && i < 26; ++i) {
    if (mapped & (1u << i)) g_state.current = static_cast<char>('A' + i);
  }
  return g_state;
}

// Accepts either case: "c" and "C" both give 2 when C is mapped.
std::optional<int> MappedIndex(char letter) {
  const char upper = AsciiUpper(letter);
  if (upper < 'A' || upper > 'Z' || !(LogicalDriveMap() & (1u << (upper - 'A')))) return std::nullopt;
  return upper - 'A';
}

}  // namespace

char CurrentDrive() {
  std::lock_guard lock(g_mutex);
  return Fresh().current;
}

APIRET SetCurrentDrive(char letter) {
  const auto index = MappedIndex(letter);
  if (!index) return ERROR_INVALID_DRIVE;
  std::lock_guard lock(g_mutex);
  Fresh().current = static_cast<char>('A' + *index);
  return NO_ERROR;
}

// Returns a copy taken under the lock, so later changes do not affect it.
std::optional<std::vector<std::string>> CurrentDirectoryComponents(char letter) {
  const auto index = MappedIndex(letter);
  if (!index) return std::nullopt;
  std::lock_guard lock(g_mutex);
  return Fresh().dirs[*index];
}

std::optional<std::string> CurrentDirectory(char letter) {
  auto components = CurrentDirectoryComponents(letter);
  if (!components) return std::nullopt;
  return DosPathFromComponents(AsciiUpper(letter), *components);
}

// CurrentDrive and CurrentDirectoryComponents lock g_mutex themselves and it is not recursive, so
// this method takes the lock only after calling them and after the disk lookups.
APIRET SetCurrentDirectory(std::string_view dos_path) {
  const DosPathParts parts = SplitDosPath(dos_path);
  const char letter = parts.drive ? parts.drive : CurrentDrive();
  const auto base = CurrentDirectoryComponents(letter);
  const auto root = DriveRoot(letter);
  if (!base || !root) return ERROR_INVALID_DRIVE;
  const std::string_view rest = parts.drive ? dos_path.substr(2) : dos_path;
  const std::vector<std::string> components = DosComponents(rest, *base);
  LookedUpPath found = LookUpComponents(*root, components);
  struct stat st {};
  if (!found.exists || stat(found.host_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return ERROR_PATH_NOT_FOUND;
  }
  std::lock_guard lock(g_mutex);
  // The names as found are stored, so "docs" entered for a directory "Docs" is kept as "Docs".
  Fresh().dirs[letter - 'A'] = std::move(found.names);
  return NO_ERROR;
}

}  // namespace vyx
