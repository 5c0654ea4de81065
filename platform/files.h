// Files and directories in place of the desktop's DosOpen, DosRead,
// DosWrite, DosSetFilePtr, DosSetFileSize, DosQueryFileInfo,
// DosQueryPathInfo, DosDelete, DosDeleteDir, DosCreateDir and DosCopy. All
// paths are host paths; sizes and offsets are 64-bit. Failures come back as
// desktop return codes (platform/errors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/file_entry.h"
#include "platform/unique_fd.h"

namespace vyx {

// An open file; closed when it goes out of scope.
using FileHandle = UniqueFd;

enum class OpenMode {
  Read,             // an existing file, read only
  // As Read, but the file stays in non-blocking mode: for callers that
  // check it is a regular file before reading (where the mode changes
  // nothing), saving two calls per file.
  ReadChecked,
  ReadWrite,        // an existing file, read and write, contents kept
  CreateOrReplace,  // read and write; created (0666 less umask) or emptied
};

// A read-only file (no owner write bit) is not opened for writing, whoever
// runs the program: ERROR_ACCESS_DENIED, and its contents stay.
std::expected<FileHandle, APIRET> OpenFile(const std::string& host_path, OpenMode mode);

// Opens `name` in the open directory dir_fd as OpenMode::ReadChecked does
// (read only, non-blocking, links followed): no path walk from the root.
// A missing name gives ERROR_FILE_NOT_FOUND.
std::expected<FileHandle, APIRET> OpenCheckedAt(int dir_fd, const std::string& name);

// As OpenCheckedAt, but never through a symbolic link. A failure gives the
// errno value: ELOOP when the name is a link (the caller may then open it
// the checked way).
std::expected<FileHandle, int> OpenNoLinkAt(int dir_fd, const std::string& name);

// Reads up to `size` bytes; fewer only at the end of the file.
std::expected<size_t, APIRET> ReadFile(const FileHandle& file, void* buffer, size_t size);

// Writes all of `data` or returns the code of the failure.
APIRET WriteFile(const FileHandle& file, std::string_view data);

enum class SeekFrom { Begin, Current, End };

// Moves the file position; returns the new position from the beginning.
std::expected<uint64_t, APIRET> SeekFile(const FileHandle& file, int64_t offset, SeekFrom from);

// Cuts or extends (with zeros) the file to `size` bytes.
APIRET SetFileSize(const FileHandle& file, uint64_t size);

// The entry of an open file (name empty), as a listing reports it.
std::expected<FindEntry, APIRET> QueryFileInfo(const FileHandle& file);

// The entry at host_path (a symbolic link itself), name = its last component.
std::expected<FindEntry, APIRET> QueryPathInfo(const std::string& host_path);

// Removes a file (a symbolic link itself); ERROR_ACCESS_DENIED for a directory.
APIRET DeleteFile(const std::string& host_path);

// Removes an empty directory; ERROR_DIR_NOT_EMPTY when it is not empty,
// ERROR_PATH_NOT_FOUND when it is missing or not a directory.
APIRET DeleteDirectory(const std::string& host_path);

// Makes a directory (0777 less umask); ERROR_FILE_EXISTS when the name is taken.
APIRET CreateDirectory(const std::string& host_path);

}  // namespace vyx
