// One directory entry as the desktop's directory search returned it:
// attributes, the three date/time pairs, size, allocated size and name,
// plus the host facts a walker needs (type, device, inode).
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

// The three stamps as the file system keeps them: seconds since 1970 (UTC,
// any year, negative before 1970) and nanoseconds.
struct ExactStamps {
  struct timespec creation {};  // birth time when the file system keeps it, else change time
  struct timespec access {};
  struct timespec write {};
};

struct FindEntry {
  uint32_t attributes = 0;  // FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY | FILE_ARCHIVED
  FileStamp creation;       // birth time when the file system keeps it, else change time
  FileStamp access;
  FileStamp write;
  ExactStamps exact;       // the same three stamps at full precision (filled also without dates)
  uint64_t size = 0;       // bytes
  uint64_t allocated = 0;  // bytes on disk (512-byte blocks)
  std::string name;        // the host name's bytes, unchanged
  uint32_t mode = 0;       // host st_mode: type and permission bits
  uint64_t device = 0;     // host st_dev
  uint64_t inode = 0;      // host st_ino

  // A real directory to descend into (a symbolic link never is one).
  bool IsDirectory() const { return (attributes & FILE_DIRECTORY) != 0; }
};

// The attribute bits of an entry:
//   directory: a directory (not a link to one);
//   system:    neither a regular file nor a directory (device, socket,
//              fifo, symbolic link), or the stored bit;
//   read-only: no owner write permission;
//   hidden:    the name begins with ".", or the stored bit;
//   archive:   the stored bit when `stored` (user.DOSATTRIB) is given, else
//              set on regular files.
uint32_t AttributesFor(uint32_t mode, std::string_view name, std::optional<uint32_t> stored);

// Fills every field of `entry` but the name from a statx result (which
// must hold at least STATX_BASIC_STATS) and the stored DOSATTRIB bits;
// the attributes follow AttributesFor(mode, name, stored). Without dates
// the three date/time pairs are left as they are (their conversion to
// local time is the dearest part); the exact stamps are always copied.
void FillEntry(const struct statx& sx, std::string_view name, std::optional<uint32_t> stored, FindEntry& entry,
               bool dates = true);

// The statx fields FillEntry uses.
inline constexpr unsigned kEntryStatxMask = STATX_BASIC_STATS | STATX_BTIME;

}  // namespace vyx
