// Rewriting a found file with new contents without losing a byte, a link,
// an owner or another process's writes.
//
// The file is named by an open directory and a name in it (never a path
// read back from text). Normally the new text goes to a temporary file
// beside it, which takes the original's permission bits, owner (where
// permitted) and every extended attribute the process can read, is
// flushed and renamed over the original. Where a rename cannot keep the
// file's identity — it has further hard links, or it belongs to an owner
// the process cannot give it back to — the file is rewritten in place
// instead, after its bytes were saved in a temporary file beside it; a
// failure puts them back. Right before the rename (or the rewrite) the file
// must still be what was loaded: same inode, size and modification time.
#pragma once

#include <ctime>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/file_identity.h"

namespace vyx {

// What the loader saw of a file when it read it.
struct LoadedFile {
  FileIdentity identity;
  uint64_t size = 0;
  struct timespec modified {};
  bool known = false;  // false: nothing was recorded (the file is not checked)
};

LoadedFile LoadedFileOf(const struct stat& st);

enum class RewriteStatus {
  Written,
  Refused,           // not a regular file, read-only, no permission: `code` says why
  ChangedMeanwhile,  // another inode, size or time than the loaded file: left as it is
  Failed,            // a step failed (`code`); the file is as it was
  RestoreFailed,     // an in-place rewrite failed and its bytes could not be put back:
                     // they are kept in `saved_copy`
};

struct RewriteResult {
  RewriteStatus status = RewriteStatus::Written;
  APIRET code = NO_ERROR;
  std::string saved_copy;  // RestoreFailed only: the name (in the directory) of the saved bytes
  FileIdentity written;    // Written: the file that now holds the text
};

// Rewrites `name` in the open directory dir_fd (not following a symbolic
// link: resolve links before) with data.
//
// Bytes another process appends between the last check and the rename land
// in the old file and are carried over to the new one. A process that keeps
// the old file open past the rename writes into a file no name reaches any
// more: a rename cannot prevent that, only shorten the time it can happen in.
// A file rewritten in place keeps what is appended after the last check
// behind the new text (also when its old bytes are put back after a
// failure); only a write falling between the last look at its size and the
// cut of a shorter text can still be lost.
RewriteResult RewriteFile(int dir_fd, const std::string& name, std::string_view data, const LoadedFile& loaded);

// Tests only: runs between the last check and the rename (the window the
// carrying over of late appends covers); empty for none.
void SetBeforeRenameHookForTests(std::function<void()> hook);

// Tests only: runs between the last check and the first write of an
// in-place rewrite; empty for none.
void SetBeforeInPlaceWriteHookForTests(std::function<void()> hook);

}  // namespace vyx
