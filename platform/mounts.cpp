/*
 * Parses the mount table text into entries, tells disk file systems from others by type name, and
 * looks up a device's removable mark in sysfs. ReadMounts loads /proc/self/mounts whole and hands
 * the text to ParseMounts, which splits it into lines and fields and decodes the first two. The
 * type and device checks stand apart from the parser and share no state with it.
 */
#include "platform/mounts.h"

#include <sys/sysmacros.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vyx {
namespace {

// Undoes the kernel's \ooo escapes (space, tab, newline, backslash).
std::string DecodeOctalEscapes(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string_view::npos) {
        // Three octal digits make one byte: \040 gives 0*64 + 4*8 + 0 = 32, a space. The output is
        // not scanned again, so \134040 becomes a backslash and a plain "040".
        out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

}  // namespace

std::vector<MountEntry> ParseMounts(std::string_view text) {
  std::vector<MountEntry> entries;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::istringstream line(std::string(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::string device, mount_point, fs_type;
    if (line >> device >> mount_point >> fs_type) {
      entries.push_back({DecodeOctalEscapes(device), DecodeOctalEscapes(mount_point), fs_type});
    }
  }
  return entries;
}

std::vector<MountEntry> ReadMounts() {
  std::ifstream in("/proc/self/mounts");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMounts(text.str());
}

bool IsLocalDiskFileSystem(std::string_view fs_type) {
  static constexpr std::array<std::string_view, 40> kNotDisks = {
      // kernel pseudo and memory file systems
      "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "ramfs", "rootfs", "cgroup", "cgroup2",
      "overlay", "squashfs", "autofs", "debugfs", "tracefs", "securityfs", "pstore", "bpf",
      "mqueue", "hugetlbfs", "nsfs", "configfs", "fusectl", "binfmt_misc", "efivarfs",
      "rpc_pipefs", "nfsd", "selinuxfs", "sockfs", "pipefs", "devfs", "fuse",
      // network file systems
      "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "ceph", "afs", "virtiofs"};
  // Of the FUSE names only "fuse" itself, "fusectl" and the "fuse." prefix are refused, so
  // "fuseblk" passes. A type that matches nothing here counts as a disk.
  if (fs_type.empty() || fs_type.starts_with("fuse.") || fs_type.starts_with("cgroup")) return false;
  for (std::string_view name : kNotDisks) {
    if (fs_type == name) return false;
  }
  return true;
}

std::optional<bool> IsRemovableDevice(dev_t dev, const std::string& sysfs_root) {
  const std::string link = sysfs_root + "/dev/block/" + std::to_string(major(dev)) + ":" +
                           std::to_string(minor(dev));
  char resolved[PATH_MAX];
  // The link must be resolved first: in the real device tree a partition lies inside its disk, so
  // .../block/sda/sda1 has the parent .../block/sda. The parent of the link itself is just
  // dev/block.
  if (!realpath(link.c_str(), resolved)) return std::nullopt;
  const std::string device_dir = resolved;
  // A partition has no "removable" file of its own; its disk is the parent.
  for (const std::string& dir : {device_dir, device_dir.substr(0, device_dir.rfind('/'))}) {
    if (auto value = ReadFirstLine(dir + "/removable")) return *value == "1";
  }
  return std::nullopt;
}

}  // namespace vyx
