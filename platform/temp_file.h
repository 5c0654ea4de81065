// The pieces of replacing a file safely: a new file with a unique name
// next to the target, written completely, flushed, then renamed over the
// target. Used by the atomic writer and by file copies.
#pragma once

#include <sys/types.h>

#include <expected>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dos_types.h"
#include "platform/unique_fd.h"

namespace vyx {

// A temporary file being filled; removed by its destructor unless committed.
class TempFile {
 public:
  TempFile(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}
  TempFile(TempFile&& other) noexcept : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})) {}
  TempFile& operator=(TempFile&&) = delete;
  ~TempFile();

  int fd() const { return fd_.get(); }
  const UniqueFd& file() const { return fd_; }
  const std::string& path() const { return path_; }

  // Writes all of data at the current position; the code of a failure.
  APIRET Write(std::string_view data);

  // Flushes the data to disk, closes the file and renames it to `target`
  // (refusing to replace an existing file unless `replace`); the directory
  // is flushed too. On failure the temporary file is removed.
  APIRET CommitAs(const std::string& target, bool replace);

 private:
  UniqueFd fd_;
  std::string path_;  // empty once committed
};

// Creates a new, empty file with a unique hidden name in host directory
// `dir`, opened for reading and writing with close-on-exec; `mode` less the
// umask gives its permissions.
std::expected<TempFile, APIRET> CreateTempFile(const std::string& dir, mode_t mode);

// The file a path finally names: symbolic links followed one by one
// (relative targets from the link's directory); the path itself when it is
// no link or does not exist. ERROR_PATH_NOT_FOUND for a loop of links.
std::expected<std::string, APIRET> FollowLinks(std::string host_path);

}  // namespace vyx
