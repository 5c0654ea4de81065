// The mark of a results folder that this program made: the file
// ".vyx-folder" inside the folder, holding a header line with the folder's
// id, then one line for each entry the program put into the folder (a link
// with its target, a copy with its inode, size and time). Only a folder carrying the mark
// is replaced or added to, and replacing it removes exactly the listed
// entries that are still what was made: never a directory, never a file or
// link the program did not make. A mark cannot be an extended attribute:
// not every file system keeps one.
//
// Everything acts through the folder's open descriptor; no name is
// followed through a link.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"

namespace vyx {

inline constexpr std::string_view kFolderMarkName = ".vyx-folder";
// A larger file is no mark (it would list millions of entries).
inline constexpr std::size_t kMaxFolderMarkSize = 64 * 1024 * 1024;

struct MarkedEntry {
  enum class Kind { Link, Copy } kind = Kind::Link;
  std::string name;    // a name inside the folder (no "/")
  std::string target;  // a link's target
  // A copy: its inode, size and write time (an inode number alone comes
  // back for the next new file).
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t mtime_sec = 0;
  int64_t mtime_nsec = 0;
};

class FolderMark {
 public:
  // Marks the folder dir_fd, which has no mark yet, with a new id.
  static std::optional<FolderMark> Create(int dir_fd);

  // The mark of the existing folder dir_fd, when it carries one this user
  // made: the folder and the mark belong to the effective user, the mark is
  // a regular file with one link, no larger than kMaxFolderMarkSize, and
  // begins with the header. nullopt for any other folder.
  static std::optional<FolderMark> Open(int dir_fd);

  const std::string& id() const { return id_; }
  // The entries listed when the mark was opened.
  const std::vector<MarkedEntry>& entries() const { return entries_; }

  // Removes from dir_fd each listed entry that is still what was made (a
  // link with the same target, a regular file with the same inode, size
  // and write time), then
  // empties the list, keeping the id. False when the list cannot be
  // emptied (what was removed stays removed).
  bool RemoveEntries(int dir_fd);

  // Lists an entry just made; false when the line could not be written.
  bool RecordLink(std::string_view name, std::string_view target);
  bool RecordCopy(std::string_view name, const struct stat& copy);

 private:
  bool Append(const std::string& line);

  UniqueFd fd_;
  std::string id_;
  std::vector<MarkedEntry> entries_;
};

}  // namespace vyx
