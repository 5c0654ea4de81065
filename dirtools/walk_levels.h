// The directories of a tree walk from its start down to the one being
// worked on, kept as an explicit stack, so that no depth of a tree can
// exhaust a thread's stack. Each level holds what its walk needs (Frame),
// the directory's name in the level above, its identity and an open
// descriptor; only the start and the deepest levels keep their descriptors
// open (kOpenWalkLevels), so that no depth exhausts the process's
// descriptors either. A level whose descriptor was closed is opened again
// when the walk comes back up to it: through ".." of the level below it,
// else by name from the nearest open level above, and in either way only
// when it is still the directory it was (device and inode). A level that
// cannot be opened again is lost: its descriptor stays closed and its walk
// cannot go on.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_identity.h"
#include "platform/unique_fd.h"

namespace vyx {

// Levels below the start that keep their descriptors open.
inline constexpr std::size_t kOpenWalkLevels = 128;

// Directory `name` of dir_fd (a symbolic link not followed), opened for
// reading when it is the directory `identity`; else not valid.
UniqueFd ReopenSubdirectory(int dir_fd, const std::string& name, const FileIdentity& identity);

// The directory that holds dir_fd, opened for reading when it is the
// directory `identity`; else not valid.
UniqueFd ReopenParentDirectory(int dir_fd, const FileIdentity& identity);

template <typename Frame>
class WalkLevels {
 public:
  struct Level {
    Frame frame;
    std::string name;       // in the level above ("" for the start)
    FileIdentity identity;  // of the directory when it was opened
    UniqueFd fd;            // not valid while closed or when lost
  };

  explicit WalkLevels(std::size_t open_levels = kOpenWalkLevels)
      : open_levels_(std::max<std::size_t>(open_levels, 1)) {}

  bool empty() const { return levels_.empty(); }
  std::size_t size() const { return levels_.size(); }
  // References stay valid until the next Push or Pop.
  Level& top() { return levels_.back(); }
  Level& operator[](std::size_t i) { return levels_[i]; }

  // Adds the deepest level: fd is open on the directory `name` of the level
  // above (or on the start). The shallowest open level below the start is
  // closed when more than the budget are open.
  void Push(UniqueFd fd, std::string name, Frame frame) {
    struct stat st {};
    const FileIdentity identity = fstat(fd.get(), &st) == 0 ? IdentityOf(st) : FileIdentity{};
    levels_.push_back(Level{std::move(frame), std::move(name), identity, std::move(fd)});
    if (levels_.size() - first_open_ > open_levels_) levels_[first_open_++].fd.reset();
  }

  // Removes the deepest level (its descriptor is closed) and gives the
  // level above back its descriptor when it had been closed. False when
  // that level is lost.
  bool Pop() {
    if (levels_.size() >= 2) {
      const std::size_t above = levels_.size() - 2;
      if (above >= 1 && above < first_open_) {
        Level& below = levels_.back();
        UniqueFd fd;
        if (below.fd) fd = ReopenParentDirectory(below.fd.get(), levels_[above].identity);
        if (!fd) fd = ReopenByNames(above);
        levels_[above].fd = std::move(fd);
        first_open_ = above;
      }
    }
    levels_.pop_back();
    first_open_ = std::clamp<std::size_t>(first_open_, 1, std::max<std::size_t>(levels_.size(), 1));
    return levels_.empty() || levels_.back().fd.valid();
  }

 private:
  // Level i opened from the nearest open level above it, name by name.
  UniqueFd ReopenByNames(std::size_t i) {
    std::size_t from = i;
    while (from > 0 && !levels_[from - 1].fd) --from;
    if (from == 0) return {};
    UniqueFd current;
    for (std::size_t j = from; j <= i; ++j) {
      const int dir_fd = current ? current.get() : levels_[from - 1].fd.get();
      UniqueFd next = ReopenSubdirectory(dir_fd, levels_[j].name, levels_[j].identity);
      if (!next) return {};
      current = std::move(next);
    }
    return current;
  }

  std::vector<Level> levels_;
  std::size_t open_levels_;
  std::size_t first_open_ = 1;  // levels 1 .. first_open_-1 have had their descriptors closed
};

}  // namespace vyx
