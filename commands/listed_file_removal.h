// Removing a file named by an output list entry, safe against the tree
// changing while the user is asked: the file's directory is opened before
// the question, beneath the root of the drive that holds it and without
// following any symbolic link on the way, and the entry's device, inode and
// type are noted then. After the answer the entry is removed through that
// descriptor, and only while all of it still holds.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/dos_types.h"
#include "platform/file_identity.h"
#include "platform/unique_fd.h"

namespace vyx {

class ListedFileRemoval {
 public:
  // Opens the directory of host_path (an absolute host path) and notes what
  // its last name stands for. Never fails here: a path that cannot be held
  // is kept as a failure for Remove to report.
  explicit ListedFileRemoval(const std::string& host_path);

  // Removes the entry held, as the entry itself (a symbolic link goes as a
  // link), through the directory held. First checks that the path still
  // leads, without a link, to that same directory (else
  // ERROR_PATH_NOT_FOUND) and that the entry is still the same file:
  // device, inode and type (else ERROR_FILE_NOT_FOUND); nothing is removed
  // then. When the removal is refused
  // and an immutable or append-only flag protects the file (its only link),
  // it is tried once more without them; a second refusal gives the flags
  // back. NO_ERROR or the code of the failure.
  APIRET Remove();

 private:
  std::string host_path_;
  UniqueFd parent_;            // the directory holding the entry
  FileIdentity parent_identity_;
  std::string name_;           // the entry's name in it
  FileIdentity identity_;      // the entry itself, not followed
  mode_t type_ = 0;            // its S_IFMT bits
  APIRET failure_ = NO_ERROR;  // why nothing is held
};

}  // namespace vyx
