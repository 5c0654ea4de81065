/*
 * Reopens directories for a tree walk, by name or through "..", and accepts only the expected one.
 */
#include "dirtools/walk_levels.h"

#include <fcntl.h>

namespace vyx {
namespace {

UniqueFd OpenIfSame(int dir_fd, const char* name, int flags, const FileIdentity& identity) {
  UniqueFd fd(openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags));
  struct stat st {};
  // Checking the opened descriptor, not the name, ensures that the directory compared is the one
  // returned.
  if (!fd || fstat(fd.get(), &st) != 0 || IdentityOf(st) != identity) return {};
  return fd;
}

}  // namespace

UniqueFd ReopenSubdirectory(int dir_fd, const std::string& name, const FileIdentity& identity) {
  return OpenIfSame(dir_fd, name.c_str(), O_NOFOLLOW, identity);
}

UniqueFd ReopenParentDirectory(int dir_fd, const FileIdentity& identity) {
  return OpenIfSame(dir_fd, "..", 0, identity);
}

}  // namespace vyx
