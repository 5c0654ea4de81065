/*
 * Answers questions about the host system: memory size, boot drive, environment values and the
 * open-file limit. ScanEnv reads a variable and lets HostPathListToDos decide whether it is a path
 * list, falling back to the raw text. The limit functions each read RLIMIT_NOFILE afresh, so
 * nothing is cached between calls.
 */
#include "platform/sysinfo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace vyx {

std::optional<uint64_t> TotalPhysicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a value it cannot tell; the test must come before the casts, which would
  // turn it into a huge number.
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
}

char BootDrive() { return DriveOfHostPath("/").value_or('C'); }

std::optional<std::string> HostPathListToDos(std::string_view value) {
  // Split at every ":" as the shell splits PATH, empty elements included.
  std::string dos;
  bool absolute = false;
  for (size_t start = 0;;) {
    const size_t colon = value.find(':', start);
    const std::string_view element =
        value.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
    // A ";" would split the element in the DOS form; "scheme://host" is no
    // path list.
    if (element.find(';') != std::string_view::npos || element.starts_with("//")) return std::nullopt;
    // Tests the position and not whether dos is empty, so a leading empty element keeps its place:
    // ":/bin" begins with ";".
    if (start > 0) dos += ';';
    if (element.starts_with('/')) {
      const auto converted = HostToDos(element);
      // One unmapped element rejects the whole list, so a result never mixes host and DOS forms of
      // absolute paths.
      if (!converted) return std::nullopt;
      dos += *converted;
      absolute = true;
    } else {
      dos += element;  // "", "." or relative: the current directory's, kept as it is
    }
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  // Without an absolute element the text may be anything, such as "a:b", and must not have its
  // colons changed.
  if (!absolute) return std::nullopt;
  return dos;
}

std::optional<std::string> ScanEnv(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  if (auto dos = HostPathListToDos(value)) return dos;
  return std::string(value);
}

std::expected<uint64_t, APIRET> RaiseFileHandleLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::unexpected(ApiretFromErrno(errno));
  if (limit.rlim_cur != limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::unexpected(ApiretFromErrno(errno));
  }
  return static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace vyx

namespace vyx {
namespace {

// Gives "unlimited" one fixed value whatever the width of rlim_t, so that limits compare as plain
// numbers.
uint64_t FromRlim(rlim_t value) { return value == RLIM_INFINITY ? UINT64_MAX : static_cast<uint64_t>(value); }

}  // namespace

std::expected<FileHandleLimits, APIRET> QueryFileHandleLimits() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::unexpected(ApiretFromErrno(errno));
  return FileHandleLimits{FromRlim(limit.rlim_cur), FromRlim(limit.rlim_max)};
}

APIRET SetFileHandleSoftLimit(uint64_t soft) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return ApiretFromErrno(errno);
  if (soft > FromRlim(limit.rlim_max)) return ERROR_INVALID_PARAMETER;
  // Only the soft limit changes. The hard limit goes back as it was read, since an unprivileged
  // process could not raise it again once lowered.
  limit.rlim_cur = static_cast<rlim_t>(soft);
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return ApiretFromErrno(errno);
  return NO_ERROR;
}

}  // namespace vyx
