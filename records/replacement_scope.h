// What one replacement run may write: files that lie inside the start
// directory of the root being walked, and each file (device and inode) at
// most once, however many names or drive letters lead to it.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace vyx {

class ReplacementScope {
 public:
  // A new run: no file written yet.
  void StartRun() {
    std::lock_guard lock(mutex_);
    written_.clear();
    root_.clear();
    not_written_ = 0;
    ++run_;
  }

  // The number of the current run (each StartRun counts one more): what
  // the undo store tells runs apart by.
  uint64_t RunNumber() const {
    std::lock_guard lock(mutex_);
    return run_;
  }

  // The real host path (no links) of the root being walked; "" for none.
  void SetRoot(std::string real_root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(real_root);
  }
  std::string Root() const {
    std::lock_guard lock(mutex_);
    return root_;
  }

  bool Written(const FileIdentity& id) const {
    std::lock_guard lock(mutex_);
    return written_.contains(id);
  }
  void RecordWritten(const FileIdentity& id) {
    std::lock_guard lock(mutex_);
    written_.insert(id);
  }

  // A file whose replacements were to be written and were not: it could
  // not be opened or written, it changed meanwhile, or it is a link out of
  // the tree. (A file the user said No to is not counted.)
  void RecordNotWritten() {
    std::lock_guard lock(mutex_);
    ++not_written_;
  }
  uint64_t NotWritten() const {
    std::lock_guard lock(mutex_);
    return not_written_;
  }

 private:
  mutable std::mutex mutex_;
  std::string root_;
  std::set<FileIdentity> written_;
  uint64_t not_written_ = 0;
  uint64_t run_ = 0;
};

// True when the real host path `path` is `root` or lies below it.
inline bool LiesInside(std::string_view path, std::string_view root) {
  if (root.empty()) return false;
  if (root == "/") return path.starts_with('/');
  return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

}  // namespace vyx
