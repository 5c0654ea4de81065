#include "commands/listed_file_removal.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <expected>

#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/remove_at.h"
#include "platform/resolve_beneath.h"

namespace vyx {
namespace {

// The root of the drive that holds host_path by its text (the deepest
// mapped root it begins with), "/" when no other does. The list's host
// paths are made from these roots, so the text tells.
std::string AnchorOf(const std::string& host_path) {
  std::string anchor = "/";
  for (const DriveInfo& drive : ListDrives()) {
    const std::string& root = drive.root;
    if (root.size() > anchor.size() && host_path.size() > root.size() && host_path.starts_with(root) &&
        host_path[root.size()] == '/') {
      anchor = root;
    }
  }
  return anchor;
}

// The entry host_path names, held through its directory, opened beneath
// its drive's root without a link or another mount on the way.
std::expected<BeneathEntry, APIRET> HoldEntry(const std::string& host_path) {
  const std::string anchor = AnchorOf(host_path);
  const UniqueFd root(open(anchor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  auto entry = OpenParentBeneath(root.get(), anchor, host_path);
  if (!entry) {
    // A link or a way out of the drive on the path: the path no longer
    // leads where the list found the file.
    const BeneathFailure why = entry.error().why;
    if (why == BeneathFailure::Link || why == BeneathFailure::OtherMount || why == BeneathFailure::NotBelow) {
      return std::unexpected(ERROR_PATH_NOT_FOUND);
    }
    return std::unexpected(entry.error().rc);
  }
  return std::move(*entry);
}

FileIdentity IdentityOfFd(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity{};
}

}  // namespace

ListedFileRemoval::ListedFileRemoval(const std::string& host_path) : host_path_(host_path) {
  const std::size_t last = host_path.rfind('/');
  if (host_path.empty() || host_path.front() != '/' || last + 1 == host_path.size()) {
    failure_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  name_ = host_path.substr(last + 1);
  if (name_ == "." || name_ == "..") {
    failure_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  auto entry = HoldEntry(host_path);
  if (!entry) {
    failure_ = entry.error();
    return;
  }
  if (!entry->st) {
    failure_ = ERROR_FILE_NOT_FOUND;
    return;
  }
  parent_ = std::move(entry->parent);
  parent_identity_ = IdentityOfFd(parent_.get());
  identity_ = IdentityOf(*entry->st);
  type_ = entry->st->st_mode & S_IFMT;
}

APIRET ListedFileRemoval::Remove() {
  if (failure_ != NO_ERROR) return failure_;
  // The path is looked up once more only to compare: nothing is done
  // through what it gives.
  const auto now = HoldEntry(host_path_);
  if (!now || IdentityOfFd(now->parent.get()) != parent_identity_) return ERROR_PATH_NOT_FOUND;
  struct stat st {};
  if (fstatat(parent_.get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return ApiretFromErrno(errno, Missing::File);
  if (IdentityOf(st) != identity_ || (st.st_mode & S_IFMT) != type_) return ERROR_FILE_NOT_FOUND;
  const APIRET rc = RemoveFileAt(parent_.get(), name_);
  if (rc != ERROR_ACCESS_DENIED || !S_ISREG(st.st_mode) || st.st_nlink != 1) return rc;

  // Once more without the flags that keep a file from being removed.
  const UniqueFd file(
      openat(parent_.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file || IdentityOfFd(file.get()) != identity_) return rc;
  constexpr int kProtecting = FS_IMMUTABLE_FL | FS_APPEND_FL;
  int flags = 0;
  if (ioctl(file.get(), FS_IOC_GETFLAGS, &flags) != 0 || (flags & kProtecting) == 0) return rc;
  int cleared = flags & ~kProtecting;
  if (ioctl(file.get(), FS_IOC_SETFLAGS, &cleared) != 0) return rc;
  const APIRET again = RemoveFileAt(parent_.get(), name_);
  if (again != NO_ERROR) (void)ioctl(file.get(), FS_IOC_SETFLAGS, &flags);
  return again;
}

}  // namespace vyx
