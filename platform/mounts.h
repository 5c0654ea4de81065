// What the host says about its mounted file systems and block devices:
// the mount table, which file system types are local disks, and whether
// the device behind a file system is removable.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

struct MountEntry {
  std::string device;       // first field, e.g. "/dev/sda1"
  std::string mount_point;  // second field, octal escapes decoded
  std::string fs_type;      // third field, e.g. "ext4"
};

// The entries of a mount table in /proc/self/mounts format, in table order.
// Lines with fewer than three fields are skipped.
std::vector<MountEntry> ParseMounts(std::string_view text);

// The mount table of this process (empty when /proc cannot be read).
std::vector<MountEntry> ReadMounts();

// True for file systems that hold files on a local disk; false for kernel
// pseudo file systems (proc, sysfs, tmpfs, cgroup, overlay, squashfs ...),
// network file systems and FUSE helpers (fuse.*; fuseblk is a disk).
bool IsLocalDiskFileSystem(std::string_view fs_type);

// Whether the block device `dev` (or the disk holding that partition) is
// marked removable in sysfs below `sysfs_root`; nullopt when sysfs knows no
// block device with that number (virtual and anonymous devices).
std::optional<bool> IsRemovableDevice(dev_t dev, const std::string& sysfs_root = "/sys");

}  // namespace vyx
