#include "platform/resolve_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/errors.h"
#include "platform/remove_at.h"

namespace vyx {
namespace {

std::atomic<bool> component_walk_for_tests{false};
std::atomic<bool> kernel_lacks_openat2{false};

constexpr int kReadDirectory = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The directories on the way are only passed through: they need search
// permission, not read permission.
constexpr int kPassDirectory = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

BeneathError Failure(BeneathFailure why, int err) { return {why, ApiretFromErrno(err, Missing::Path)}; }

BeneathError FailureFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return Failure(BeneathFailure::Missing, err);
    case ELOOP: return Failure(BeneathFailure::Link, err);
    case EXDEV: return Failure(BeneathFailure::OtherMount, err);
    case EACCES:
    case EPERM: return Failure(BeneathFailure::Denied, err);
    default: return Failure(BeneathFailure::Other, err);
  }
}

bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

// The components of a relative path, empty ones (from repeated slashes)
// left out; false when one is "." or "..", or the path is absolute.
bool EachComponent(std::string_view relative, auto&& each) {
  if (relative.starts_with('/')) return false;
  while (!relative.empty()) {
    const std::size_t slash = relative.find('/');
    const std::string_view part = relative.substr(0, slash);
    relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    if (part.empty()) continue;
    if (IsDotName(part)) return false;
    each(part);
  }
  return true;
}

// The kernel's resolution in one call; -1 with errno (ENOSYS where the
// kernel or a sandbox has no openat2).
int OpenAt2(int root_fd, const char* relative) {
#ifdef SYS_openat2
  struct open_how how {};
  how.flags = kReadDirectory;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV | RESOLVE_NO_MAGICLINKS;
  for (int attempt = 0;; ++attempt) {
    const long fd = syscall(SYS_openat2, root_fd, relative, &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    // EAGAIN: a rename or mount happened during the lookup; it may be tried again.
    if (errno != EAGAIN || attempt == 8) return -1;
  }
#else
  (void)root_fd;
  (void)relative;
  errno = ENOSYS;
  return -1;
#endif
}

// Why opening `name` of dir_fd as a directory without following it failed.
BeneathError WhyNotOpened(int dir_fd, const std::string& name, int err) {
  if (err == ENOTDIR || err == ELOOP) {
    struct stat st {};
    if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      return Failure(BeneathFailure::Link, ELOOP);
    }
  }
  return FailureFromErrno(err);
}

// The resolution one component at a time, for kernels without openat2.
std::expected<UniqueFd, BeneathError> OpenByComponents(int root_fd, std::string_view relative) {
  const std::optional<MountId> mount = MountIdOf(root_fd);
  if (!mount) return std::unexpected(FailureFromErrno(errno));
  std::vector<std::string> parts;
  EachComponent(relative, [&parts](std::string_view part) { parts.emplace_back(part); });
  if (parts.empty()) {
    const int fd = openat(root_fd, ".", kReadDirectory);
    if (fd < 0) return std::unexpected(FailureFromErrno(errno));
    return UniqueFd(fd);
  }
  UniqueFd current;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const int from = current ? current.get() : root_fd;
    const int fd = openat(from, parts[i].c_str(), i + 1 == parts.size() ? kReadDirectory : kPassDirectory);
    if (fd < 0) return std::unexpected(WhyNotOpened(from, parts[i], errno));
    UniqueFd next(fd);
    struct stat st {};
    if (fstat(next.get(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      return std::unexpected(Failure(BeneathFailure::Missing, ENOTDIR));
    }
    if (MountIdOf(next.get()) != mount) return std::unexpected(Failure(BeneathFailure::OtherMount, EXDEV));
    current = std::move(next);
  }
  return current;
}

}  // namespace

std::optional<std::string> PathBelow(std::string_view root, std::string_view host_path) {
  while (root.size() > 1 && root.back() == '/') root.remove_suffix(1);
  if (root.empty() || !host_path.starts_with(root)) return std::nullopt;
  std::string_view rest = host_path.substr(root.size());
  if (root != "/" && !rest.empty() && rest.front() != '/') return std::nullopt;  // "/data2" is not below "/data"
  while (rest.starts_with('/')) rest.remove_prefix(1);
  std::string below;
  const bool plain = EachComponent(rest, [&below](std::string_view part) {
    if (!below.empty()) below.push_back('/');
    below.append(part);
  });
  if (!plain) return std::nullopt;
  return below;
}

std::expected<UniqueFd, BeneathError> OpenDirectoryBeneath(int root_fd, std::string_view relative) {
  std::string path;
  const bool plain = EachComponent(relative, [&path](std::string_view part) {
    if (!path.empty()) path.push_back('/');
    path.append(part);
  });
  if (!plain) return std::unexpected(Failure(BeneathFailure::NotBelow, ENOENT));
  if (!component_walk_for_tests.load(std::memory_order_relaxed) &&
      !kernel_lacks_openat2.load(std::memory_order_relaxed)) {
    const int fd = OpenAt2(root_fd, path.empty() ? "." : path.c_str());
    if (fd >= 0) return UniqueFd(fd);
    const int err = errno;
    if (err == ENOSYS) kernel_lacks_openat2.store(true, std::memory_order_relaxed);
    // ENOTDIR and ELOOP do not say whether a link or a file was in the way:
    // the walk by components tells (and is as safe, should it succeed now).
    // A sandbox may refuse the unknown call with EPERM instead of ENOSYS.
    if (err != ENOSYS && err != EPERM && err != ENOTDIR && err != ELOOP) {
      return std::unexpected(FailureFromErrno(err));
    }
  }
  return OpenByComponents(root_fd, path);
}

std::expected<BeneathEntry, BeneathError> OpenParentBeneath(int root_fd, std::string_view relative) {
  while (relative.ends_with('/')) relative.remove_suffix(1);
  const std::size_t slash = relative.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? relative : relative.substr(slash + 1);
  if (name.empty() || IsDotName(name)) return std::unexpected(Failure(BeneathFailure::NotBelow, ENOENT));
  const std::string_view above = slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
  auto parent = OpenDirectoryBeneath(root_fd, above);
  if (!parent) return std::unexpected(parent.error());
  BeneathEntry entry{std::move(*parent), std::string(name), std::nullopt};
  struct stat st {};
  if (fstatat(entry.parent.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    entry.st = st;
  } else if (errno != ENOENT) {
    return std::unexpected(FailureFromErrno(errno));
  }
  return entry;
}

std::expected<BeneathEntry, BeneathError> OpenParentBeneath(int root_fd, std::string_view root,
                                                            std::string_view host_path) {
  const std::optional<std::string> below = PathBelow(root, host_path);
  if (!below || below->empty()) return std::unexpected(Failure(BeneathFailure::NotBelow, ENOENT));
  return OpenParentBeneath(root_fd, *below);
}

void SetComponentWalkForTests(bool on) { component_walk_for_tests.store(on, std::memory_order_relaxed); }

}  // namespace vyx
