// The drive map: drive letters A-Z, each standing for a host directory.
//
// Default map: C: is "/", then every further mounted local-disk file system
// takes the next free letter from D: at its mount point (one letter per
// file system). The caller's profile value "DriveMap" replaces the default
// map, and the environment variable VYX_DRIVES, in the same syntax
// ("C=/;D=/srv/data"), replaces both.
//
// ConfigureDrives may be called again at any time; every reader sees one
// whole map. All reads are thread-safe. A read before any configuration
// configures the default (with VYX_DRIVES when set).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyx {

struct DriveInfo {
  char letter = 0;       // 'A'-'Z'
  std::string root;      // absolute host directory, no trailing slash except "/"
  bool present = false;  // the root could be looked at (device and inode known)
  uint64_t device = 0;   // st_dev of the root
  uint64_t inode = 0;    // st_ino of the root
  bool fixed = true;     // not on a removable device
};

// The "L=/dir" pairs of a drive map text in letter order, letters upper-cased and
// trailing slashes dropped. Entries are separated by ';'; an entry whose
// letter is not A-Z, whose root is not absolute or which has no '=' is
// skipped ("D:=/x" is accepted as "D=/x"). A later entry for a letter
// replaces an earlier one.
std::vector<std::pair<char, std::string>> ParseDriveMap(std::string_view text);

// The first entry of a drive map text that ParseDriveMap would skip (no
// letter A-Z, no '=', a root that is not absolute), as typed; nullopt when
// every entry is good.
std::optional<std::string> BadDriveMapEntry(std::string_view text);

// Builds the drive map (see the file comment) and publishes it. A map text
// with a bad entry is an error, never a reason to fall back to the next
// source: its good entries alone are published, and the message naming the
// bad entry and where it came from comes back (nullopt when all is well).
std::optional<std::string> ConfigureDrives(std::string_view profile_drive_map = {});

// Adds a drive for a host directory that lies on no mapped drive: the
// first free letter from D: (the map is otherwise kept). The letter, or
// nullopt when every letter is taken. The next ConfigureDrives drops it.
std::optional<char> MapDirectoryAsDrive(std::string_view host_directory);

// Increases by one at every ConfigureDrives (and MapDirectoryAsDrive); lets dependent state (the
// per-drive current directories) notice a new map.
uint64_t DriveMapGeneration();

// Bit map of the mapped drives: bit 0 = A, bit 25 = Z.
uint32_t LogicalDriveMap();

// Every mapped drive in letter order.
std::vector<DriveInfo> ListDrives();

// The mapped drive of a letter (either case); nullopt when not mapped.
std::optional<DriveInfo> FindDrive(char letter);

// Host root directory of a drive letter; nullopt when not mapped.
std::optional<std::string> DriveRoot(char letter);

// True when the drive is mapped and its device is not removable. A
// directory whose device sysfs does not know counts as fixed.
bool IsFixedDisk(char letter);

// st_dev of the drive's root, so a walk can stay on that file system.
std::optional<uint64_t> DriveDevice(char letter);

// Where a host path lies: the drive whose root holds it (the deepest mapped
// root; roots are compared by text and by device and inode, so a root given
// through a symbolic link or a bind mount still matches) and the components
// below that root, joined by '/' (empty for the root itself). A relative
// path is taken from the process directory; "." and ".." are resolved in
// the text. The last component is not followed when it is a symbolic link.
struct HostLocation {
  char letter = 0;
  std::string rest;
};
std::optional<HostLocation> LocateHostPath(std::string_view host_path);

// Just the letter of LocateHostPath.
std::optional<char> DriveOfHostPath(std::string_view host_path);

}  // namespace vyx
