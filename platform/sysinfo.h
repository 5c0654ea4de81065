// System values in place of DosQuerySysInfo and DosScanEnv, and the file
// handle limit.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

// Total physical memory in bytes; nullopt when the system does not say.
std::optional<uint64_t> TotalPhysicalMemory();

// The letter of the drive holding "/" in the drive map; 'C' when no drive
// does.
char BootDrive();

// The value of an environment variable; nullopt when it is not set. A
// value that is a list of host paths (":"-separated, split as the shell
// splits PATH, with at least one absolute element, every absolute element
// on a mapped drive, no element holding ";" or beginning with "//") is
// given in DOS form, ";"-separated ("/usr/bin:/bin" -> "C:\usr\bin;C:\bin");
// empty, "." and relative elements keep their text and their places
// ("/usr/bin::." -> "C:\usr\bin;;."). Any other value as it stands.
std::optional<std::string> ScanEnv(std::string_view name);

// The DOS form of a host path list as ScanEnv gives it; nullopt when the
// value is not such a list.
std::optional<std::string> HostPathListToDos(std::string_view value);

// Raises the soft limit of open files to the hard limit; returns the new
// soft limit, or the code of the failure (the old limit stays).
std::expected<uint64_t, APIRET> RaiseFileHandleLimit();

// The limits of open files of the process (RLIMIT_NOFILE); an unlimited
// value reads as UINT64_MAX.
struct FileHandleLimits {
  uint64_t soft = 0;
  uint64_t hard = 0;
};
std::expected<FileHandleLimits, APIRET> QueryFileHandleLimits();

// Sets the soft limit of open files (never above the hard limit: a higher
// value is refused with ERROR_INVALID_PARAMETER).
APIRET SetFileHandleSoftLimit(uint64_t soft);

}  // namespace vyx
