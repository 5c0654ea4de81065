// The host's memory and swap figures in place of the desktop's memory
// system values: read from /proc (or a directory laid out like it, for
// tests), with sysinfo(2) where /proc/meminfo cannot be read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vyx {

inline constexpr const char* kProcRoot = "/proc";

// The five memory figures, in KiB.
struct MemoryFigures {
  uint64_t total_physical = 0;   // MemTotal
  uint64_t total_resident = 0;   // memory in use: MemTotal - MemAvailable
  uint64_t total_available = 0;  // what can still be allocated: MemAvailable + SwapFree
  uint64_t max_private = 0;      // what one process may still get: available, within RLIMIT_AS and RLIMIT_DATA
  uint64_t max_shared = 0;       // the largest shared block: available, within kernel.shmmax
  friend bool operator==(const MemoryFigures&, const MemoryFigures&) = default;
};

// The figures now. MemAvailable missing (old kernels) is MemFree + Buffers
// + Cached. nullopt when neither /proc/meminfo nor sysinfo answers.
std::optional<MemoryFigures> QueryMemoryFigures(const std::string& proc_root = kProcRoot);

// One active swap area of /proc/swaps.
struct SwapArea {
  std::string host_path;  // the file or partition ("\040" and the like decoded)
  uint64_t size_kb = 0;
  uint64_t used_kb = 0;
  friend bool operator==(const SwapArea&, const SwapArea&) = default;
};

// The active swap areas in the order listed; nullopt when /proc/swaps
// cannot be read.
std::optional<std::vector<SwapArea>> ReadSwapAreas(const std::string& proc_root = kProcRoot);

// The kernel's version numbers from its release text ("6.1.0-18-amd64":
// 6, 1, 0); a missing number is 0.
struct SystemVersion {
  unsigned long major = 0;
  unsigned long minor = 0;
  unsigned long revision = 0;
};
SystemVersion QuerySystemVersion();
SystemVersion ParseKernelRelease(const std::string& release);

// The memory page size in bytes.
uint64_t MemoryPageSize();

}  // namespace vyx
