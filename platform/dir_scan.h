// A directory read for a tree walk: all names and their types in one pass,
// with the details of an entry (attributes, dates, sizes) looked up only
// when asked for. A walk that only compares names makes no call per file.
//
// One scanner per thread; its buffers are kept from directory to directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "platform/file_entry.h"

namespace vyx {

class DirScanner {
 public:
  enum class Kind : uint8_t { File, Directory, Link, Other, Unknown };

  // Reads every name of the open directory dir_fd except "." and "..", in
  // the file system's order. NO_ERROR, or the code of a failure (no names).
  APIRET Scan(int dir_fd);

  std::size_t size() const { return offsets_.size(); }
  std::string_view name(std::size_t i) const;
  // The type the directory itself records (Unknown on file systems that
  // record none: ask Details then).
  Kind kind(std::size_t i) const { return kinds_[i]; }

  // The full entry of name i, looked at relative to dir_fd without following
  // a symbolic link. False when it vanished or cannot be looked at. Without
  // stored_attributes the stored archive/system/hidden bits (an extended
  // attribute, one more call per file) are not read: the attributes are
  // then those the file's type, mode and name give.
  bool Details(int dir_fd, std::size_t i, FindEntry& out, bool stored_attributes = true);

  // What a walk that adds up sizes needs of name i, from one statx call
  // (no dates, no attributes): its type (a symbolic link itself), its size
  // and the space allocated for it (512-byte blocks). False when it
  // vanished or cannot be looked at.
  struct Sizes {
    Kind kind = Kind::Unknown;
    uint64_t size = 0;
    uint64_t allocated = 0;
  };
  bool ReadSizes(int dir_fd, std::size_t i, Sizes& out) const;

 private:
  std::vector<char> buffer_;       // raw directory records
  std::string names_;              // the names, each followed by a NUL
  std::vector<uint32_t> offsets_;  // where each name starts in names_
  std::vector<Kind> kinds_;
  std::string attr_path_;          // /proc/self/fd/<fd>/<name>
  bool attrs_supported_ = true;
};

}  // namespace vyx
