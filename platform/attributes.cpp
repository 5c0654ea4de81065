/*
 * Translates between the desktop attribute bits and host state. Reading combines the lstat mode,
 * the name and the stored attribute through AttributesFor. Setting opens the entry once and works
 * on that one descriptor: the stored bits first, the write permission last, both steps using the
 * mode from a single fstat.
 */
#include "platform/attributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/dos_attrib.h"
#include "platform/errors.h"
#include "platform/file_entry.h"
#include "platform/host_path.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

constexpr uint32_t kStoredBits = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr uint32_t kSettableBits = FILE_READONLY | kStoredBits;

APIRET SetStoredBits(const std::string& fd_path, uint32_t mode, std::string_view name, uint32_t wanted) {
  // The path is a /proc/self/fd link, so it has to be followed to reach the file.
  const bool has_stored = ReadDosAttribPath(fd_path, /*follow_link=*/true).has_value();
  const uint32_t shown_without = AttributesFor(mode, name, std::nullopt) & kStoredBits;
  // With nothing stored, mode and name alone decide what is shown; if that already matches, the
  // file gains no attribute.
  if (!has_stored && wanted == shown_without) return NO_ERROR;
  const APIRET rc = WriteDosAttribPath(fd_path, wanted);
  if (rc == ERROR_NOT_SUPPORTED && wanted == shown_without) return NO_ERROR;
  return rc;
}

// Setting 0644 read-only gives 0444; clearing it on 0444 gives 0644. An unchanged mode makes no
// chmod call.
APIRET SetReadOnly(const std::string& fd_path, uint32_t mode, bool read_only) {
  mode_t wanted = mode & 07777;
  if (read_only) {
    wanted &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else if ((mode & S_IWUSR) == 0) {
    wanted |= S_IWUSR;
  }
  if (wanted == (mode & 07777)) return NO_ERROR;
  return chmod(fd_path.c_str(), wanted) == 0 ? NO_ERROR : ApiretFromErrno(errno);
}

}  // namespace

std::expected<uint32_t, APIRET> GetAttributes(const std::string& host_path) {
  struct stat st {};
  if (lstat(host_path.c_str(), &st) != 0) return std::unexpected(ApiretForFile(errno, host_path));
  return AttributesFor(st.st_mode, HostBaseName(host_path), ReadDosAttribPath(host_path));
}

APIRET SetAttributes(const std::string& host_path, uint32_t attributes) {
  // Work through a descriptor of the entry itself so that a symbolic link
  // put in its place meanwhile is never followed.
  UniqueFd fd(open(host_path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return ApiretForFile(errno, host_path);
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return ApiretFromErrno(errno);
  const std::string_view name = HostBaseName(host_path);
  const uint32_t wanted = attributes & kSettableBits;

  if (S_ISLNK(st.st_mode)) {
    const uint32_t shown = AttributesFor(st.st_mode, name, std::nullopt) & kSettableBits;
    return (wanted | shown) == shown ? NO_ERROR : ERROR_ACCESS_DENIED;
  }
  // fchmod and the descriptor calls for extended attributes refuse an O_PATH descriptor, so the
  // changes go through its /proc name.
  const std::string fd_path = "/proc/self/fd/" + std::to_string(fd.get());
  // A failure here returns before the permissions are touched.
  if (const APIRET rc = SetStoredBits(fd_path, st.st_mode, name, wanted & kStoredBits); rc != NO_ERROR) return rc;
  return SetReadOnly(fd_path, st.st_mode, (wanted & FILE_READONLY) != 0);
}

}  // namespace vyx
