#include "platform/remove_at.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

constexpr long kProtectingFlags = FS_IMMUTABLE_FL | FS_APPEND_FL;

// Clears the immutable and append-only flags of an open regular file or
// directory (needs the capability to change them; without it nothing).
void ClearProtectingFlags(int fd) {
  long flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags & kProtectingFlags) == 0) return;
  flags &= ~kProtectingFlags;
  (void)ioctl(fd, FS_IOC_SETFLAGS, &flags);
}

// A file with more than one link shares its inode, and so its mode and
// flags, with names that may lie anywhere, outside the tree too. (A
// directory's link count counts its own subdirectories: a directory has
// no other names.)
bool SharedWithOtherNames(const struct stat& st) { return !S_ISDIR(st.st_mode) && st.st_nlink > 1; }

void AddOwnerWrite(int fd, const struct stat& st) {
  if ((st.st_mode & S_IWUSR) == 0) (void)fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
}

}  // namespace

APIRET RemoveFileAt(int dir_fd, const std::string& name) {
  if (unlinkat(dir_fd, name.c_str(), 0) == 0) return NO_ERROR;
  return ApiretFromErrno(errno, Missing::File);
}

APIRET RemoveDirectoryAt(int dir_fd, const std::string& name) {
  if (unlinkat(dir_fd, name.c_str(), AT_REMOVEDIR) == 0) return NO_ERROR;
  // POSIX lets rmdir report a directory that is not empty as EEXIST too.
  return errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ApiretFromErrno(errno, Missing::Path);
}

APIRET LiftRemovalProtection(int dir_fd, const std::string& name, LiftScope scope) {
  if (scope == LiftScope::EntryAndDirectory) {
    struct stat dir_st {};
    if (fstat(dir_fd, &dir_st) == 0) {
      ClearProtectingFlags(dir_fd);
      AddOwnerWrite(dir_fd, dir_st);
    }
  }

  struct stat st {};
  if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ApiretFromErrno(errno, Missing::File);
  if (SharedWithOtherNames(st)) return NO_ERROR;
  // Only regular files and directories are opened: opening a device or a
  // fifo could act on it or wait.
  int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (S_ISDIR(st.st_mode)) {
    flags |= O_DIRECTORY;
  } else if (!S_ISREG(st.st_mode)) {
    return NO_ERROR;
  }
  const UniqueFd fd(openat(dir_fd, name.c_str(), flags));
  if (!fd) return NO_ERROR;  // unreadable: its flags cannot be looked at, the directory's write bit is given
  struct stat opened {};
  if (fstat(fd.get(), &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) return NO_ERROR;
  if (SharedWithOtherNames(opened)) return NO_ERROR;  // linked meanwhile
  ClearProtectingFlags(fd.get());
  AddOwnerWrite(fd.get(), opened);
  return NO_ERROR;
}

std::optional<MountId> MountIdOf(int fd) {
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MNT_ID, &sx) != 0) return std::nullopt;
  MountId id;
  id.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  id.mount = (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0;
  return id;
}

}  // namespace vyx
