/*
 * Collects memory, swap and kernel version figures from text files under proc_root and from system
 * calls. QueryMemoryFigures reads meminfo, or asks sysinfo when that file cannot be opened, and
 * then holds the results within the process limits and shmmax. ReadSwapAreas parses its table line
 * by line and skips lines it cannot read. Memory sizes are in KiB, so byte values are divided by
 * 1024 and rounded down; only the page size is in bytes.
 */
#include "platform/memory_info.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace vyx {
namespace {

// Read as a stream to its end because files in /proc report a size of 0. Only a failed open gives
// nullopt; an empty file gives an empty string.
std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes the leading digits and ignores what follows, so "16384 kB" gives 16384 and a final newline
// does no harm. A leading blank or sign, or a number beyond 64 bits, gives nullopt.
std::optional<uint64_t> ParseNumber(std::string_view text) {
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end == text.data()) return std::nullopt;
  return value;
}

// "Name:   123 kB" lines, values in KiB.
std::map<std::string, uint64_t, std::less<>> ParseMeminfo(const std::string& text) {
  std::map<std::string, uint64_t, std::less<>> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Searching from the colon skips the padding and keeps digits in the name, as in
    // "DirectMap4k", from being read as the value.
    const size_t digits = line.find_first_of("0123456789", colon);
    if (digits == std::string::npos) continue;
    if (auto value = ParseNumber(std::string_view(line).substr(digits))) values[line.substr(0, colon)] = *value;
  }
  return values;
}

uint64_t LimitKb(int resource) {
  rlimit limit{};
  // No limit becomes the largest value, so it drops out of the std::min that uses it.
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return static_cast<uint64_t>(limit.rlim_cur) / 1024;
}

// The name field of /proc/swaps with its octal escapes ("\040") decoded.
std::string DecodeSwapName(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // Three characters must follow the backslash. "\040" is octal 32, a blank; "\777" would be
    // 511, more than a byte, so it is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size()) {
      unsigned value = 0;
      const auto [end, ec] = std::from_chars(field.data() + i + 1, field.data() + i + 4, value, 8);
      if (ec == std::errc{} && end == field.data() + i + 4 && value < 256) {
        out.push_back(static_cast<char>(value));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

}  // namespace

std::optional<MemoryFigures> QueryMemoryFigures(const std::string& proc_root) {
  uint64_t total = 0, available = 0, swap_free = 0;
  if (const auto text = ReadText(proc_root + "/meminfo")) {
    const auto values = ParseMeminfo(*text);
    auto get = [&](std::string_view name) {
      const auto it = values.find(name);
      return it == values.end() ? uint64_t{0} : it->second;
    };
    // A meminfo that opens but lacks MemTotal ends the query; sysinfo is tried only when the file
    // cannot be opened.
    if (!values.contains("MemTotal")) return std::nullopt;
    total = get("MemTotal");
    available = values.contains("MemAvailable") ? get("MemAvailable") : get("MemFree") + get("Buffers") + get("Cached");
    swap_free = get("SwapFree");
  } else {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return std::nullopt;
    // sysinfo counts in units of mem_unit bytes; 0 is treated as single bytes.
    const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    total = info.totalram * unit / 1024;
    available = (info.freeram + info.bufferram) * unit / 1024;
    swap_free = info.freeswap * unit / 1024;
  }
  // Keeps the unsigned subtraction below from wrapping around.
  available = std::min(available, total);

  MemoryFigures f;
  f.total_physical = total;
  f.total_resident = total - available;
  f.total_available = available + swap_free;
  // With 3000 available, 1000 of free swap and an address space limit of 2048, total_available is
  // 4000 and max_private 2048.
  f.max_private = std::min({f.total_available, LimitKb(RLIMIT_AS), LimitKb(RLIMIT_DATA)});
  f.max_shared = f.total_available;
  if (const auto shmmax = ReadText(proc_root + "/sys/kernel/shmmax")) {
    if (const auto bytes = ParseNumber(*shmmax)) f.max_shared = std::min(f.max_shared, *bytes / 1024);
  }
  return f;
}

std::optional<std::vector<SwapArea>> ReadSwapAreas(const std::string& proc_root) {
  const auto text = ReadText(proc_root + "/swaps");
  if (!text) return std::nullopt;
  std::vector<SwapArea> areas;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, type, size, used;
    // Blanks in a name are escaped in this file, so >> reads the name whole; the priority column
    // after these four is left unread.
    if (!(fields >> name >> type >> size >> used)) continue;
    const auto size_kb = ParseNumber(size), used_kb = ParseNumber(used);
    if (!size_kb || !used_kb) continue;
    areas.push_back({DecodeSwapName(name), *size_kb, *used_kb});
  }
  return areas;
}

SystemVersion ParseKernelRelease(const std::string& release) {
  SystemVersion version;
  unsigned long* parts[] = {&version.major, &version.minor, &version.revision};
  const char* p = release.data();
  const char* end = release.data() + release.size();
  for (unsigned long* part : parts) {
    // On "6.1.0-18-amd64" this stores 6 and 1, then 0, and stops at the "-". A failed conversion
    // leaves its part at 0, and the parts already read are kept.
    const auto [next, ec] = std::from_chars(p, end, *part);
    if (ec != std::errc{}) break;
    if (next == end || *next != '.') break;
    p = next + 1;
  }
  return version;
}

SystemVersion QuerySystemVersion() {
  utsname names{};
  if (uname(&names) != 0) return {};
  return ParseKernelRelease(names.release);
}

uint64_t MemoryPageSize() {
  const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<uint64_t>(size) : 4096;
}

}  // namespace vyx
