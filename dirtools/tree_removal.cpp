#include "dirtools/tree_removal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "dirtools/tool_run.h"
#include "platform/dir_scan.h"
#include "platform/find.h"

namespace vyx {
namespace {

class Removal {
 public:
  Removal(const MountId& mount, RemovalObserver& observer, RemovalOptions options)
      : mount_(mount), observer_(observer), options_(options) {}

  // inside: parent_fd lies in the tree (its protection may be lifted).
  bool RemoveDirectory(int parent_fd, const std::string& name, const std::string& text, bool inside) {
    observer_.Entering(text);
    uint64_t files = 0;
    auto dir = OpenSubdirectory(parent_fd, name);
    if (!dir) {
      if (!observer_.Stopped()) observer_.Unlistable(text, dir.error());
    } else if (MountIdOf(dir->get()) != std::optional<MountId>(mount_)) {
      observer_.OtherFileSystem(text);
      return false;
    } else {
      files = RemoveEntries(dir->get(), text);
      dir->reset();
    }
    APIRET rc = RemoveDirectoryAt(parent_fd, name);
    if (rc == ERROR_ACCESS_DENIED) {
      (void)LiftRemovalProtection(parent_fd, name, inside ? LiftScope::EntryAndDirectory : LiftScope::Entry);
      rc = RemoveDirectoryAt(parent_fd, name);
    }
    if (rc != NO_ERROR) {
      observer_.DirectoryNotRemoved(text, rc);
      return false;
    }
    observer_.DirectoryRemoved(text, files);
    return true;
  }

 private:
  // Removes what directory fd holds; returns the number of files removed.
  uint64_t RemoveEntries(int fd, const std::string& text) {
    if (observer_.Stopped()) return 0;
    std::vector<std::string> names;
    std::vector<bool> directory;
    {
      DirScanner scanner;  // one per level: the names are taken before descending
      const APIRET rc = scanner.Scan(fd);
      if (rc != NO_ERROR) {
        observer_.Unlistable(text, rc);
        return 0;
      }
      names.reserve(scanner.size());
      for (std::size_t i = 0; i < scanner.size(); ++i) {
        names.emplace_back(scanner.name(i));
        bool is_dir = scanner.kind(i) == DirScanner::Kind::Directory;
        if (scanner.kind(i) == DirScanner::Kind::Unknown) {
          struct stat st {};
          is_dir = fstatat(fd, names.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        directory.push_back(is_dir);
      }
    }
    uint64_t files = 0;
    for (std::size_t i = 0; i < names.size() && !observer_.Stopped(); ++i) {
      const std::string& name = names[i];
      const std::string entry_text = SubdirectoryText(text, name);
      if (directory[i]) {
        if (options_.skip_dot_directories && name[0] == '.') continue;
        RemoveDirectory(fd, name, entry_text, true);
        continue;
      }
      APIRET rc = RemoveFileAt(fd, name);
      if (rc != NO_ERROR && rc != ERROR_FILE_NOT_FOUND) {
        (void)LiftRemovalProtection(fd, name, LiftScope::EntryAndDirectory);
        rc = RemoveFileAt(fd, name);
      }
      if (rc != NO_ERROR) {
        observer_.FileNotRemoved(entry_text, rc);
        continue;
      }
      observer_.FileRemoved(text, entry_text, files == 0);
      ++files;
    }
    return files;
  }

  MountId mount_;
  RemovalObserver& observer_;
  RemovalOptions options_;
};

}  // namespace

bool RemoveTree(int parent_fd, const std::string& name, const std::string& text, const MountId& mount,
                RemovalObserver& observer, RemovalOptions options) {
  Removal removal(mount, observer, options);
  return removal.RemoveDirectory(parent_fd, name, text, false);
}

}  // namespace vyx
