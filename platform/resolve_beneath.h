// Opening a path below an open directory (a drive's root) in one
// resolution that cannot leave it: no component may be a symbolic link or
// "..", and none may lie on another mount than the directory itself. The
// kernel does it in one call where it can (openat2 with RESOLVE_BENEATH,
// RESOLVE_NO_SYMLINKS and RESOLVE_NO_XDEV); elsewhere each component is
// opened from the one before without following a link, and its mount is
// compared with the root's. What comes back is a descriptor: whoever
// checks or asks something about it afterwards goes on acting through that
// descriptor, never through the path again.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/unique_fd.h"

namespace vyx {

// Why a path could not be opened below its root.
enum class BeneathFailure : uint8_t {
  Missing,     // a component does not exist or is not a directory
  Link,        // a component is a symbolic link
  OtherMount,  // a component lies on another mount than the root
  NotBelow,    // the path does not lie below the root, or names a "." or ".."
  Denied,      // permissions refuse a component
  Other,
};

struct BeneathError {
  BeneathFailure why = BeneathFailure::Other;
  APIRET rc = ERROR_PATH_NOT_FOUND;  // the desktop's code for it
};

// The components of host_path below the host directory root, joined by "/"
// ("" for root itself), compared as text. nullopt when host_path does not
// lie below root or holds a "." or ".." component. Repeated slashes count
// as one.
std::optional<std::string> PathBelow(std::string_view root, std::string_view host_path);

// Opens the directory `relative` (components joined by "/"; "" for root_fd
// itself) below the open directory root_fd, for reading.
std::expected<UniqueFd, BeneathError> OpenDirectoryBeneath(int root_fd, std::string_view relative);

// An entry named by a path, held through the directory that holds it.
struct BeneathEntry {
  UniqueFd parent;   // that directory, open for reading
  std::string name;  // the entry's name in it
  // The entry itself (a symbolic link as a link, not followed) as it was
  // when the parent was opened; nullopt when there is no such entry.
  std::optional<struct stat> st;
};

// Opens the directory holding the last component of `relative` (which must
// have one) below root_fd as OpenDirectoryBeneath does, and looks at that
// last entry without following it. Whether the entry may be used (a
// directory? on the root's mount?) is the caller's to decide.
std::expected<BeneathEntry, BeneathError> OpenParentBeneath(int root_fd, std::string_view relative);

// The same for host_path, which must lie below the host directory root
// that root_fd is open on (PathBelow) and must not be root itself.
std::expected<BeneathEntry, BeneathError> OpenParentBeneath(int root_fd, std::string_view root,
                                                            std::string_view host_path);

// Tests: true makes every resolution go component by component, as on a
// kernel without openat2.
void SetComponentWalkForTests(bool on);

}  // namespace vyx
