// The extended attribute "user.DOSATTRIB" in which file servers keep the
// desktop attribute bits a Linux file system has no place for (archive,
// system, hidden). Its value begins with the bits as text "0x<hex>",
// optionally NUL-ended and followed by binary data, which is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";

// The bits of an attribute value; nullopt when it does not begin with
// "0x" and at least one hex digit.
std::optional<uint32_t> ParseDosAttrib(std::string_view value);

// The value stored for a set of bits: "0x<hex>" (no NUL).
std::string FormatDosAttrib(uint32_t bits);

// The bits stored on a file, by open descriptor or by path (a symbolic
// link itself is read, unless follow_link); nullopt when the file has no such
// attribute, the file system keeps none (errno is ENOTSUP then), or the
// value is not understood.
std::optional<uint32_t> ReadDosAttribFd(int fd);
std::optional<uint32_t> ReadDosAttribPath(const std::string& host_path, bool follow_link = false);

// Gives the file open as to_fd the DOSATTRIB value of from_path (followed
// when a link), byte for byte; nothing when it has none. Best effort: a
// file system without user attributes keeps nothing.
void CopyDosAttrib(const std::string& from_path, int to_fd);

// Stores the bits on a file (a symbolic link is followed; pass a
// /proc/self/fd path to name an opened file exactly). Returns NO_ERROR,
// ERROR_NOT_SUPPORTED when the file system keeps no user attributes, or the
// code of another failure.
APIRET WriteDosAttribPath(const std::string& host_path, uint32_t bits);

}  // namespace vyx
