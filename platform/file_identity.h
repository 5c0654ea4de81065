// Which file a path or directory entry is, whatever names it: the device
// and inode of the file itself (of a symbolic link's target, where a link
// is followed). Two names with one identity are one file.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vyx {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool known() const { return device != 0 || inode != 0; }
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity IdentityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// What a symbolic link in the open directory dir_fd points to, followed to
// the end: its stat data; nullopt when the link dangles or loops.
inline std::optional<struct stat> StatLinkTarget(int dir_fd, const std::string& name) {
  struct stat st {};
  if (fstatat(dir_fd, name.c_str(), &st, 0) != 0) return std::nullopt;
  return st;
}

}  // namespace vyx
