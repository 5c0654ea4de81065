/*
 * Turns a statx result into a FindEntry: mode, name and stored bits become DOS attributes, while
 * times are kept both as converted stamps and as exact seconds and nanoseconds. FillEntry drives
 * the other functions and leaves the entry's name to its caller.
 */
#include "platform/file_entry.h"

#include <sys/sysmacros.h>

#include "platform/times.h"

namespace vyx {
namespace {

FileStamp StampOf(const struct statx_timestamp& t) {
  return FileStampFromTime(static_cast<std::time_t>(t.tv_sec));
}

struct timespec ExactOf(const struct statx_timestamp& t) {
  struct timespec exact {};
  exact.tv_sec = static_cast<std::time_t>(t.tv_sec);
  exact.tv_nsec = static_cast<long>(t.tv_nsec);
  return exact;
}

}  // namespace

uint32_t AttributesFor(uint32_t mode, std::string_view name, std::optional<uint32_t> stored) {
  uint32_t bits = 0;
  const bool is_regular = S_ISREG(mode);
  if (S_ISDIR(mode)) {
    bits |= FILE_DIRECTORY;
  } else if (!is_regular) {
    bits |= FILE_SYSTEM;
  }
  if ((mode & S_IWUSR) == 0) bits |= FILE_READONLY;
  if (name.starts_with('.')) bits |= FILE_HIDDEN;
  if (stored) {
    // Stored bits can only add: a dot file stays hidden even when its stored hidden bit is clear,
    // and read-only comes from the mode alone.
    bits |= *stored & (FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
  } else if (is_regular) {
    bits |= FILE_ARCHIVED;
  }
  return bits;
}

void FillEntry(const struct statx& sx, std::string_view name, std::optional<uint32_t> stored, FindEntry& entry,
               bool dates) {
  entry.mode = sx.stx_mode;
  entry.attributes = AttributesFor(sx.stx_mode, name, stored);
  if (dates) {
    // The returned mask, not the requested one, tells whether stx_btime was filled in.
    entry.creation = StampOf((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
    entry.access = StampOf(sx.stx_atime);
    entry.write = StampOf(sx.stx_mtime);
  }
  entry.exact.creation = ExactOf((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
  entry.exact.access = ExactOf(sx.stx_atime);
  entry.exact.write = ExactOf(sx.stx_mtime);
  entry.size = sx.stx_size;
  // stx_blocks counts 512-byte units, so 8 gives 4096 bytes.
  entry.allocated = sx.stx_blocks * 512;
  entry.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  entry.inode = sx.stx_ino;
}

}  // namespace vyx
