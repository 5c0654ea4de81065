#include "commands/listed_file_removal.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/openat2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <expected>
#include <string_view>

#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/remove_at.h"

namespace vyx {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::atomic<bool> name_by_name_for_tests{false};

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

// Opens directory `relative` beneath the open directory anchor, refusing
// every symbolic link and every way out of it: with openat2 where the
// kernel has it, else one name at a time. -1 with errno on failure.
int OpenBeneath(int anchor, const std::string& relative) {
  open_how how{};
  how.flags = static_cast<uint64_t>(kDirectoryFlags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  const char* path = relative.empty() ? "." : relative.c_str();
  errno = ENOSYS;
  for (int attempt = 0; attempt < 3 && !name_by_name_for_tests; ++attempt) {
    const long fd = syscall(SYS_openat2, anchor, path, &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno != EAGAIN) break;  // EAGAIN: a rename elsewhere raced the lookup
  }
  // Older kernels, and sandboxes that refuse the call.
  if (errno != ENOSYS && errno != EPERM && errno != EAGAIN) return -1;
  UniqueFd dir(fcntl(anchor, F_DUPFD_CLOEXEC, 0));
  std::string_view rest = relative;
  while (dir && !rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string name(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      errno = EXDEV;
      return -1;
    }
    dir.reset(openat(dir.get(), name.c_str(), kDirectoryFlags));
  }
  return dir ? dir.release() : -1;
}

// The directory holding the last name of the absolute host_path, opened
// beneath its drive's root (OpenBeneath).
std::expected<UniqueFd, APIRET> OpenParent(const std::string& host_path) {
  const std::string anchor = AnchorOf(host_path);
  const UniqueFd root(open(anchor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  const std::size_t last = host_path.rfind('/');
  const std::size_t from = anchor == "/" ? 1 : anchor.size() + 1;
  const std::string relative = last > from ? host_path.substr(from, last - from) : std::string();
  UniqueFd dir(OpenBeneath(root.get(), relative));
  if (!dir) {
    // A link or a way out of the drive on the path: the path no longer
    // leads where the list found the file.
    if (errno == ELOOP || errno == EXDEV || errno == ENOTDIR) return std::unexpected(ERROR_PATH_NOT_FOUND);
    return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  }
  return dir;
}

FileIdentity IdentityOfFd(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity{};
}

}  // namespace

void LookUpNameByNameForTests(bool on) { name_by_name_for_tests = on; }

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
  auto parent = OpenParent(host_path);
  if (!parent) {
    failure_ = parent.error();
    return;
  }
  parent_ = std::move(*parent);
  parent_identity_ = IdentityOfFd(parent_.get());
  struct stat st {};
  if (fstatat(parent_.get(), name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    failure_ = ApiretFromErrno(errno, Missing::File);
    return;
  }
  identity_ = IdentityOf(st);
  type_ = st.st_mode & S_IFMT;
}

APIRET ListedFileRemoval::Remove() {
  if (failure_ != NO_ERROR) return failure_;
  // The path is looked up once more only to compare: nothing is done
  // through what it gives.
  const auto now_parent = OpenParent(host_path_);
  if (!now_parent || IdentityOfFd(now_parent->get()) != parent_identity_) return ERROR_PATH_NOT_FOUND;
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
