#include "platform/atomic_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_attrib.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/temp_file.h"

namespace vyx {

namespace {

enum class Access { LikeOriginal, OwnerOnly };

APIRET WriteAtomically(const std::string& host_path, const std::function<APIRET(TempFile& file)>& write,
                       mode_t create_mode, Access access) {
  const auto target = FollowLinks(host_path);
  if (!target) return target.error();

  struct stat original {};
  const bool exists = stat(target->c_str(), &original) == 0;
  if (!exists && errno != ENOENT) return ApiretFromErrno(errno, Missing::Path);
  if (exists && !S_ISREG(original.st_mode)) return ERROR_ACCESS_DENIED;
  // A read-only file stays as it is, as the desktop refused to write it.
  if (exists && (original.st_mode & S_IWUSR) == 0) return ERROR_ACCESS_DENIED;

  // A new file gets create_mode less the umask from the kernel; a
  // replacement is private until it has the original's permissions.
  const bool private_first = exists || access == Access::OwnerOnly;
  auto temp = CreateTempFile(HostDirName(*target), private_first ? 0600 : create_mode);
  if (!temp) return temp.error();
  if (const APIRET rc = write(*temp); rc != NO_ERROR) return rc;
  if (access == Access::OwnerOnly) {
    // The writer's own file, whatever the umask or the file replaced.
    if (fchmod(temp->fd(), 0600) != 0) return ApiretFromErrno(errno);
  } else if (exists) {
    // Keeping the owner needs privilege; without it the writer owns the
    // file, keeping the group where it may. Mode after owner: a change of
    // owner may drop set-id bits.
    if (fchown(temp->fd(), original.st_uid, original.st_gid) != 0) {
      (void)!fchown(temp->fd(), static_cast<uid_t>(-1), original.st_gid);
    }
    if (fchmod(temp->fd(), original.st_mode & 07777) != 0) return ApiretFromErrno(errno);
  }
  if (exists) CopyDosAttrib(*target, temp->fd());
  return temp->CommitAs(*target, /*replace=*/true);
}

}  // namespace

APIRET WriteFileAtomically(const std::string& host_path, std::string_view data, mode_t create_mode) {
  return WriteFileAtomically(host_path, [data](TempFile& file) { return file.Write(data); }, create_mode);
}

APIRET WriteFileAtomically(const std::string& host_path, const std::function<APIRET(TempFile& file)>& write,
                           mode_t create_mode) {
  return WriteAtomically(host_path, write, create_mode, Access::LikeOriginal);
}

APIRET WriteOwnerOnlyFileAtomically(const std::string& host_path, std::string_view data) {
  return WriteAtomically(host_path, [data](TempFile& file) { return file.Write(data); }, 0600, Access::OwnerOnly);
}

}  // namespace vyx
