/*
 * Writes a new file under a temporary name and moves it to its final name in one step, so that a
 * reader sees the old file or the complete new one. The order is CreateTempFile, Write as often as
 * needed, then CommitAs once, which gives up the descriptor. Until the rename succeeds path_ stays
 * set, and that is what makes the destructor delete the file. Before the real system calls
 * InjectedWriteFault may supply an errno value, which takes the same error path as a real failure.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstdio>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/write_faults.h"

namespace vyx {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit
constexpr int kNameTries = 100;

std::string RandomSuffix() {
  uint64_t value = 0;
  // When no random bytes come, pid, time and a counter are mixed instead; the counter keeps names
  // within one process changing inside the same second.
  if (getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    static std::atomic<uint64_t> counter{0};
    value = (static_cast<uint64_t>(getpid()) << 32) ^ static_cast<uint64_t>(time(nullptr)) ^ ++counter;
  }
  // Sixteen hex digits for 64 bits, plus the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

void SyncDirectory(const std::string& dir) {
  UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) fsync(fd.get());  // durability only; the rename has happened either way
}

}  // namespace

TempFile::~TempFile() {
  // An empty path_ means committed or moved from; in both cases this object no longer owns a file.
  if (!path_.empty()) unlink(path_.c_str());
}

APIRET TempFile::Write(std::string_view data) {
  if (const int fault = InjectedWriteFault(WriteStep::Write, path_); fault != 0) {
    // As a disk that fills up: part of the data lands, then the write fails.
    (void)WriteFile(fd_, data.substr(0, data.size() / 2));
    return ApiretFromErrno(fault);
  }
  return WriteFile(fd_, data);
}

APIRET TempFile::CommitAs(const std::string& target, bool replace) {
  APIRET rc = NO_ERROR;
  if (const int fault = InjectedWriteFault(WriteStep::Sync, target); fault != 0) {
    rc = ApiretFromErrno(fault);
  } else if (fsync(fd_.get()) != 0) {
    rc = ApiretFromErrno(errno);
  }
  // Closed by hand because close can report a late write error, which must stop the rename. An
  // earlier sync error is kept as the code, but the descriptor is closed either way.
  if (const int fd = fd_.release(); close(fd) != 0 && rc == NO_ERROR) rc = ApiretFromErrno(errno);
  if (rc != NO_ERROR) return rc;  // the destructor removes the file
  int renamed = 0;
  if (const int fault = InjectedWriteFault(WriteStep::Rename, target); fault != 0) {
    errno = fault;
    renamed = -1;
  } else {
    // RENAME_NOREPLACE makes the existence check and the rename one step; a separate check would
    // leave a gap in which another process could create target.
    renamed = replace ? rename(path_.c_str(), target.c_str())
                      : renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
  }
  if (renamed != 0) return ApiretFromErrno(errno, Missing::Path);
  // Must follow the successful rename at once: the old name is no longer ours to unlink.
  path_.clear();
  SyncDirectory(HostDirName(target));
  return NO_ERROR;
}

std::expected<TempFile, APIRET> CreateTempFile(const std::string& dir, mode_t mode) {
  if (const int fault = InjectedWriteFault(WriteStep::CreateTemp, dir); fault != 0) {
    return std::unexpected(ApiretFromErrno(fault, Missing::Path));
  }
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string path = dir + (dir.ends_with('/') ? "" : "/") + ".vyx-" + RandomSuffix() + ".tmp";
    // O_EXCL makes creation fail with EEXIST if the name is taken, so an existing file is never
    // opened; only that error is worth another name.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return TempFile(UniqueFd(fd), std::move(path));
    if (errno != EEXIST) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
  }
  return std::unexpected(ERROR_ACCESS_DENIED);
}

std::expected<std::string, APIRET> FollowLinks(std::string host_path) {
  // Up to 40 links are followed, and the last round only checks that the 40th led to something
  // other than a link; a 41st gives the error.
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (lstat(host_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host_path;
    char target[PATH_MAX];
    const ssize_t n = readlink(host_path.c_str(), target, sizeof target);
    // readlink cuts off silently, so a completely filled buffer may hold only part of the target
    // and is refused.
    if (n < 0 || n == static_cast<ssize_t>(sizeof target)) {
      return std::unexpected(n < 0 ? ApiretFromErrno(errno) : ERROR_FILENAME_EXCED_RANGE);
    }
    const std::string_view link(target, static_cast<size_t>(n));
    host_path = link.starts_with('/') ? std::string(link) : HostDirName(host_path) + "/" + std::string(link);
  }
  return std::unexpected(ERROR_PATH_NOT_FOUND);
}

}  // namespace vyx
