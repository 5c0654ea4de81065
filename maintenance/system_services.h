// Two small system services: restarting the machine when the program ends
// on the user's request, and making sure the process may open as many files
// as the text search needs.
#pragma once

#include <cstdint>
#include <string>

namespace vyx {

// Runs the reboot command (the profile's "RebootCommand", by default
// "systemctl reboot"), split into an argument vector and started without a
// shell, and waits for it. The caller has asked the user first. 0 when the
// command ran and succeeded; otherwise the code shown in "Error on reboot
// request. DosDevIOCtl Returncode was: %u." (its exit status, or the
// return code of a failed start or of a command that cannot be split).
uint32_t RebootSystem(const std::string& command);

// Files kept open beside those of the text-search threads: the walk's
// directories, the output, the program's own.
inline constexpr uint64_t kReservedFileHandles = 64;

// Raises the soft limit of open files (RLIMIT_NOFILE) to count plus
// kReservedFileHandles when it is lower, never above the hard limit; a need
// above the hard limit raises it to the hard limit and says so. Returns the
// soft limit in force afterwards (0 when it cannot be read).
uint64_t EnsureFileHandles(uint32_t count);

}  // namespace vyx
