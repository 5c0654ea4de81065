#include "dirtools/tree_removal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "dirtools/tool_run.h"
#include "dirtools/walk_levels.h"
#include "platform/dir_scan.h"
#include "platform/file_identity.h"
#include "platform/find.h"

namespace vyx {
namespace {

// One directory being emptied.
struct Emptying {
  std::size_t text_size = 0;  // its text is text_ up to here
  std::vector<std::string> names;
  std::vector<bool> directory;
  std::size_t next = 0;  // the entry to try next
  uint64_t files = 0;    // files removed in it
};

class Removal {
 public:
  Removal(const MountId& mount, RemovalObserver& observer) : mount_(mount), observer_(observer) {}

  // The top directory of the tree, `name` of parent_fd (outside the tree,
  // whose protection is never lifted); dir: it, opened by the caller.
  bool Run(int parent_fd, const std::string& name, std::optional<UniqueFd> dir, const std::string& text) {
    text_ = text;
    observer_.Entering(text_);
    std::expected<UniqueFd, APIRET> top =
        dir ? std::expected<UniqueFd, APIRET>(std::move(*dir)) : OpenSubdirectory(parent_fd, name);
    if (!top) {
      if (!observer_.Stopped()) observer_.Unlistable(text_, top.error());
      return RemoveEmptied(parent_fd, name, std::nullopt, LiftScope::Entry, 0);
    }
    if (MountIdOf(top->get()) != std::optional<MountId>(mount_)) {
      observer_.OtherFileSystem(text_);
      return false;
    }
    Descend(std::move(*top), name);

    while (true) {
      auto& level = levels_.top();
      Emptying& dir_state = level.frame;
      if (dir_state.next < dir_state.names.size() && !observer_.Stopped()) {
        const std::size_t i = dir_state.next++;
        if (dir_state.directory[i]) {
          EnterSubdirectory(level.fd.get(), dir_state.names[i], dir_state.text_size);  // may push a level
        } else {
          RemoveFile(level.fd.get(), dir_state);
        }
        continue;
      }
      // Every entry was tried: the directory itself goes, through its parent.
      const std::string dir_name = level.name;
      const FileIdentity identity = level.identity;
      const uint64_t files = dir_state.files;
      const bool is_top = levels_.size() == 1;
      const bool parent_open = levels_.Pop();
      if (is_top) return RemoveEmptied(parent_fd, dir_name, identity, LiftScope::Entry, files);
      RemoveEmptied(levels_.top().fd.get(), dir_name, identity, LiftScope::EntryAndDirectory, files);
      text_.resize(levels_.top().frame.text_size);
      if (!parent_open) Lost(levels_.top().frame);
    }
  }

 private:
  // Subdirectory `name` of dir_fd, whose text is text_ up to text_size
  // (name is a copy: the level that holds it may move when one is added).
  void EnterSubdirectory(int dir_fd, const std::string name, std::size_t text_size) {
    AppendSubdirectoryText(text_, name);
    observer_.Entering(text_);
    auto dir = OpenSubdirectory(dir_fd, name);
    if (!dir) {
      if (!observer_.Stopped()) observer_.Unlistable(text_, dir.error());
      RemoveEmptied(dir_fd, name, std::nullopt, LiftScope::EntryAndDirectory, 0);
    } else if (MountIdOf(dir->get()) != std::optional<MountId>(mount_)) {
      observer_.OtherFileSystem(text_);
    } else {
      Descend(std::move(*dir), name);
      return;  // text_ stays the new level's
    }
    text_.resize(text_size);
  }

  // Makes the open directory `name` the deepest level and lists it (the
  // names are taken before anything is removed); text_ is its text.
  void Descend(UniqueFd dir, const std::string& name) {
    Emptying fresh;
    fresh.text_size = text_.size();
    levels_.Push(std::move(dir), name, std::move(fresh));
    auto& level = levels_.top();
    if (observer_.Stopped()) return;
    const int fd = level.fd.get();
    const APIRET rc = scanner_.Scan(fd);
    if (rc != NO_ERROR) {
      observer_.Unlistable(text_, rc);
      return;
    }
    Emptying& dir_state = level.frame;
    dir_state.names.reserve(scanner_.size());
    dir_state.directory.reserve(scanner_.size());
    for (std::size_t i = 0; i < scanner_.size(); ++i) {
      dir_state.names.emplace_back(scanner_.name(i));
      bool is_dir = scanner_.kind(i) == DirScanner::Kind::Directory;
      if (scanner_.kind(i) == DirScanner::Kind::Unknown) {
        struct stat st {};
        is_dir = fstatat(fd, scanner_.c_name(i), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
      }
      dir_state.directory.push_back(is_dir);
    }
  }

  // The entry dir_state.next-1 of the directory dir_fd, not a directory.
  void RemoveFile(int dir_fd, Emptying& dir_state) {
    const std::string& name = dir_state.names[dir_state.next - 1];
    APIRET rc = RemoveFileAt(dir_fd, name);
    if (rc != NO_ERROR && rc != ERROR_FILE_NOT_FOUND) {
      (void)LiftRemovalProtection(dir_fd, name, LiftScope::EntryAndDirectory);
      rc = RemoveFileAt(dir_fd, name);
    }
    const std::string entry_text = SubdirectoryText(text_, name);
    if (rc != NO_ERROR) {
      observer_.FileNotRemoved(entry_text, rc);
      return;
    }
    observer_.FileRemoved(text_, entry_text, dir_state.files == 0);
    ++dir_state.files;
  }

  // Removes the directory `name` of parent_fd, which text_ shows, once it
  // has been emptied; identity: what it was when it was opened (nullopt
  // when it could not be opened).
  bool RemoveEmptied(int parent_fd, const std::string& name, const std::optional<FileIdentity>& identity,
                     LiftScope scope, uint64_t files) {
    APIRET rc = ERROR_PATH_NOT_FOUND;  // the parent is lost, or the name no longer is that directory
    struct stat st {};
    if (parent_fd >= 0 && (!identity || (fstatat(parent_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                                         IdentityOf(st) == *identity))) {
      rc = RemoveDirectoryAt(parent_fd, name);
      if (rc == ERROR_ACCESS_DENIED) {
        (void)LiftRemovalProtection(parent_fd, name, scope);
        rc = RemoveDirectoryAt(parent_fd, name);
      }
    }
    if (rc != NO_ERROR) {
      observer_.DirectoryNotRemoved(text_, rc);
      return false;
    }
    observer_.DirectoryRemoved(text_, files);
    return true;
  }

  // The directory (text_) could not be opened again on the way back up:
  // what is left of it is not tried.
  void Lost(Emptying& dir_state) {
    if (!observer_.Stopped()) observer_.Unlistable(text_, ERROR_PATH_NOT_FOUND);
    dir_state.next = dir_state.names.size();
  }

  MountId mount_;
  RemovalObserver& observer_;
  WalkLevels<Emptying> levels_;
  DirScanner scanner_;  // the names of each level are copied out of it
  std::string text_;    // the text of the deepest level, or of an entry being tried
};

}  // namespace

bool RemoveTree(int parent_fd, const std::string& name, const std::string& text, const MountId& mount,
                RemovalObserver& observer) {
  Removal removal(mount, observer);
  return removal.Run(parent_fd, name, std::nullopt, text);
}

bool RemoveOpenTree(int parent_fd, const std::string& name, UniqueFd dir, const std::string& text, const MountId& mount,
                    RemovalObserver& observer) {
  Removal removal(mount, observer);
  return removal.Run(parent_fd, name, std::move(dir), text);
}

}  // namespace vyx
