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

// Reads the full entry of a name relative to an open directory without
// following a symbolic link. Keeps scratch space between calls: one reader
// per thread.
class EntryReader {
 public:
  // False when the name vanished or cannot be looked at (errno tells why).
  // Without stored_attributes the stored archive/system/hidden bits (an
  // extended attribute, one more call per file) are not read: the
  // attributes are then those the file's type, mode and name give. Without
  // dates the entry's date/time pairs are left as they are.
  bool Read(int dir_fd, const char* name, FindEntry& out, bool stored_attributes, bool dates);

 private:
  std::string attr_path_;  // /proc/self/fd/<fd>/<name>
  bool attrs_supported_ = true;
};

class DirScanner {
 public:
  enum class Kind : uint8_t { File, Directory, Link, Other, Unknown };

  // Reads every name of the open directory dir_fd except "." and "..", in
  // the file system's order. NO_ERROR, or the code of a failure (no names).
  // fresh: dir_fd was just opened and not read yet, so it need not be
  // rewound to its first entry.
  APIRET Scan(int dir_fd, bool fresh = false);

  std::size_t size() const { return offsets_.size(); }
  std::string_view name(std::size_t i) const;
  // The same name with the NUL that ends it.
  const char* c_name(std::size_t i) const { return names_.data() + offsets_[i]; }
  // The type the directory itself records (Unknown on file systems that
  // record none: ask Details then).
  Kind kind(std::size_t i) const { return kinds_[i]; }

  // The full entry of name i, looked at relative to dir_fd (EntryReader::Read).
  bool Details(int dir_fd, std::size_t i, FindEntry& out, bool stored_attributes = true, bool dates = true);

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
  EntryReader reader_;
};

}  // namespace vyx
