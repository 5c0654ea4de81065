// Removing a directory tree through open directory descriptors: each
// directory is opened relative to its parent without following a symbolic
// link, and each entry is removed relative to its directory. So a symbolic
// link is removed as a link and its target is never touched, a directory
// swapped for a link during the run is not followed, and a directory on
// another mount (a file system mounted inside the tree) is never entered.
// Every name but "." and ".." is an entry to remove, those beginning with
// "." included. The directories on the way down are kept on an explicit
// stack (walk_levels.h): no depth of a tree can exhaust the thread's stack
// or the process's descriptors. What happens to each entry is told to an
// observer, which writes the report of the directory deleter (or nothing,
// for quiet removals), in the order of a recursive walk: a directory's
// entries in its listing order, each subdirectory removed completely where
// it comes, and the directory itself after all of them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_types.h"
#include "platform/remove_at.h"
#include "platform/unique_fd.h"

namespace vyx {

class RemovalObserver {
 public:
  virtual ~RemovalObserver() = default;
  // Polled before every directory and every entry: true ends the listing
  // of directories; each directory is still tried on the way back.
  virtual bool Stopped() const { return false; }
  // A directory is about to be listed (text: as shown).
  virtual void Entering(const std::string& /*text*/) {}
  // A directory that cannot be opened or listed; it is left as it is.
  virtual void Unlistable(const std::string& /*text*/, APIRET /*rc*/) {}
  // directory_text holds file_text; first: the first file removed there.
  virtual void FileRemoved(const std::string& /*directory_text*/, const std::string& /*file_text*/, bool /*first*/) {}
  virtual void FileNotRemoved(const std::string& /*file_text*/, APIRET /*rc*/) {}
  // files: the files removed in it.
  virtual void DirectoryRemoved(const std::string& /*text*/, uint64_t /*files*/) {}
  virtual void DirectoryNotRemoved(const std::string& /*text*/, APIRET /*rc*/) {}
  // A directory on another mount: neither entered nor removed.
  virtual void OtherFileSystem(const std::string& /*text*/) {}
};

// Removes directory `name` of the open directory parent_fd with everything
// in it that lies on the mount `mount`; text is how the directory is shown.
// A file or directory that resists removal is freed of its protection
// (LiftRemovalProtection: never that of a file with more than one link)
// and tried once more; the protection of parent_fd itself, which lies
// outside the tree, is never changed. A directory is removed through its
// parent only while its name there still is the directory that was
// emptied. True when the directory is gone.
bool RemoveTree(int parent_fd, const std::string& name, const std::string& text, const MountId& mount,
                RemovalObserver& observer);

// The same for a directory the caller has opened already (resolved once):
// `dir` is open on directory `name` of parent_fd and lies on `mount`. Its
// contents go through `dir`, never through a path.
bool RemoveOpenTree(int parent_fd, const std::string& name, UniqueFd dir, const std::string& text,
                    const MountId& mount, RemovalObserver& observer);

}  // namespace vyx
