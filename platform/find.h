// Directory listing in place of the desktop's DosFindFirst/DosFindNext: a
// directory is read completely before the caller goes on, each entry with
// its attributes, dates, sizes and name (see file_entry.h). Entries are
// examined with fstatat-like calls relative to the open directory and a
// symbolic link is reported as what it is, never followed. "." and ".."
// are not returned.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "platform/file_entry.h"
#include "platform/unique_fd.h"
#include "platform/wildcard.h"

namespace vyx {

enum class EntryFilter {
  All,              // every entry
  DirectoriesOnly,  // entries with FILE_DIRECTORY
  FilesOnly,        // entries without it (fifos, devices and links included)
};

// Opens a directory named by the user; symbolic links on the way and at
// the end are followed. ERROR_PATH_NOT_FOUND when it is missing or not a
// directory.
std::expected<UniqueFd, APIRET> OpenDirectory(const std::string& host_path);

// Opens directory `name` inside the open directory parent_fd, for a walk:
// a symbolic link is never followed (ERROR_PATH_NOT_FOUND).
std::expected<UniqueFd, APIRET> OpenSubdirectory(int parent_fd, const std::string& name);

// Lists directories again and again with the same buffers, so that a walk
// allocates almost nothing per directory. One lister per thread.
class DirectoryLister {
 public:
  // Reads the whole directory dir_fd and keeps the entries whose names
  // match the mask and which pass the filter, in the file system's order.
  // Returns NO_ERROR when at least one entry was kept, ERROR_NO_MORE_FILES
  // when none was, or the code of a failure (no entries then). An entry
  // removed while the directory is read is left out.
  APIRET List(int dir_fd, const FindMask& mask, EntryFilter filter);
  APIRET List(int dir_fd, std::string_view mask, EntryFilter filter) { return List(dir_fd, FindMask(mask), filter); }

  // The entries of the last List; valid until the next List.
  std::span<const FindEntry> entries() const { return {entries_.data(), count_}; }

 private:
  FindEntry& NextSlot();

  std::vector<char> buffer_;        // raw directory records
  std::vector<FindEntry> entries_;  // slots reused from call to call
  size_t count_ = 0;
  std::string attr_path_;           // /proc/self/fd/<fd>/<name> for the DOSATTRIB lookup
};

// Lists host directory host_dir into `entries` (replacing what it held):
// OpenDirectory + DirectoryLister::List, same return codes.
APIRET ListDirectory(const std::string& host_dir, std::string_view mask, EntryFilter filter,
                     std::vector<FindEntry>& entries);

}  // namespace vyx
