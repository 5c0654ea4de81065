/*
 * Converts the attribute bits between a number and their text form, and reads, writes or copies
 * them as an extended attribute. Both readers pass a getxattr-like call to ReadWith, which handles
 * long values, and the result ends in ParseDosAttrib. CopyDosAttrib bypasses the parser and moves
 * raw bytes, so data after the text survives.
 */
#include "platform/dos_attrib.h"

#include <sys/xattr.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/errors.h"

namespace vyx {
namespace {

// Holds every value written here and most written by file servers; a
// longer one is read in a second call.
constexpr size_t kValueBuffer = 256;

std::optional<uint32_t> FromRead(const char* buffer, ssize_t length) {
  if (length < 0) return std::nullopt;
  return ParseDosAttrib(std::string_view(buffer, static_cast<size_t>(length)));
}

// Reads the value through get(buffer, size), a getxattr-like call.
template <class Get>
std::optional<uint32_t> ReadWith(Get get) {
  char buffer[kValueBuffer];
  const ssize_t n = get(buffer, sizeof buffer);
  // Only ERANGE means the value exceeds the buffer; any other failure becomes nullopt with errno
  // left for the caller.
  if (n >= 0 || errno != ERANGE) return FromRead(buffer, n);
  // A longer value from a file server: read it whole, use its text head.
  const ssize_t size = get(nullptr, 0);
  if (size < 0) return std::nullopt;
  std::string whole(static_cast<size_t>(size), '\0');
  // If the value grew since its size was asked, this call fails and FromRead gives nullopt.
  return FromRead(whole.data(), get(whole.data(), whole.size()));
}

}  // namespace

std::optional<uint32_t> ParseDosAttrib(std::string_view value) {
  // Cutting at the first NUL drops the binary tail; without a NUL, npos keeps the whole value.
  value = value.substr(0, value.find('\0'));
  if (!value.starts_with("0x") && !value.starts_with("0X")) return std::nullopt;
  uint32_t bits = 0;
  const char* first = value.data() + 2;
  // from_chars accepts no "0x" in base 16, hence the start two characters in. "0x22" gives 34;
  // more than 32 bits is out of range and gives nullopt.
  const auto [end, ec] = std::from_chars(first, value.data() + value.size(), bits, 16);
  if (ec != std::errc{} || end == first) return std::nullopt;
  return bits;
}

std::string FormatDosAttrib(uint32_t bits) {
  // The longest text, "0xffffffff", takes 10 characters and a NUL.
  char text[16];
  const int n = std::snprintf(text, sizeof text, "0x%x", bits);
  return std::string(text, static_cast<size_t>(n));
}

std::optional<uint32_t> ReadDosAttribFd(int fd) {
  return ReadWith([fd](void* buffer, size_t size) { return fgetxattr(fd, kDosAttribName, buffer, size); });
}

std::optional<uint32_t> ReadDosAttribPath(const std::string& host_path, bool follow_link) {
  return ReadWith([&host_path, follow_link](void* buffer, size_t size) {
    return follow_link ? getxattr(host_path.c_str(), kDosAttribName, buffer, size)
                       : lgetxattr(host_path.c_str(), kDosAttribName, buffer, size);
  });
}

void CopyDosAttrib(const std::string& from_path, int to_fd) {
  const ssize_t size = getxattr(from_path.c_str(), kDosAttribName, nullptr, 0);
  // Covers both a failed call and an empty value.
  if (size <= 0) return;
  std::string value(static_cast<size_t>(size), '\0');
  const ssize_t n = getxattr(from_path.c_str(), kDosAttribName, value.data(), value.size());
  if (n > 0) fsetxattr(to_fd, kDosAttribName, value.data(), static_cast<size_t>(n), 0);
}

APIRET WriteDosAttribPath(const std::string& host_path, uint32_t bits) {
  const std::string value = FormatDosAttrib(bits);
  if (setxattr(host_path.c_str(), kDosAttribName, value.data(), value.size(), 0) == 0) return NO_ERROR;
  return ApiretFromErrno(errno);
}

}  // namespace vyx
