// Removing the entries of an open directory, for deletions that must never
// follow a symbolic link out of the tree they were given: every call names
// an entry relative to an open directory descriptor and acts on that entry
// itself, so a name swapped for a link meanwhile is not followed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_types.h"

namespace vyx {

// Removes entry `name` of dir_fd, which is not a directory (a symbolic link
// goes as a link; its target is not touched). NO_ERROR or the code of the
// failure (ERROR_ACCESS_DENIED for a directory).
APIRET RemoveFileAt(int dir_fd, const std::string& name);

// Removes the empty directory `name` of dir_fd. ERROR_DIR_NOT_EMPTY when it
// still holds entries; ERROR_ACCESS_DENIED when permissions or flags refuse
// it; ERROR_PATH_NOT_FOUND for a link or file of that name, which stays;
// ERROR_SHARING_VIOLATION for a mount point in use.
APIRET RemoveDirectoryAt(int dir_fd, const std::string& name);

// Whose protection LiftRemovalProtection takes away.
enum class LiftScope {
  Entry,              // the entry only
  EntryAndDirectory,  // the entry and the directory dir_fd that holds it
};

// Takes away what keeps entry `name` of dir_fd from being removed, as the
// desktop cleared a file's protecting attributes: the immutable and
// append-only flags and the read-only bit of the entry (a regular file or
// directory; a link has none), and with EntryAndDirectory the same flags
// and the owner write permission of the directory dir_fd, whose write
// permission is what the removal of an entry needs here. A file with more
// than one link keeps its mode and flags: its inode is shared with names
// that may lie outside the tree (only its name can go, where the directory
// lets it). Best effort: NO_ERROR when the entry can be looked at, else the
// code of that failure.
APIRET LiftRemovalProtection(int dir_fd, const std::string& name, LiftScope scope);

// Where an open file or directory lies: its device and the mount it was
// reached through. Two directories of different MountIds lie on different
// mounts, bind mounts of the same device included (mount is 0 when the
// kernel does not say; then only the device tells them apart).
struct MountId {
  uint64_t device = 0;
  uint64_t mount = 0;
  friend bool operator==(const MountId&, const MountId&) = default;
};
std::optional<MountId> MountIdOf(int fd);

}  // namespace vyx
