// Loading one matched file for the text search: open, one read into the
// worker's buffer, hand the bytes to the matcher. The open and write error
// texts are in results/file_errors.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/dos_types.h"
#include "results/file_errors.h"

namespace vyx {

class SearchSession;
struct FileJob;

// Bytes of the buffer a file of `file_size` bytes is searched in. Without
// a replacement, the file size. With one, room to grow: the size × 1.3
// (truncated), plus 2 500 for files under 10 000 bytes.
uint64_t SearchBufferSize(uint64_t file_size, bool replacement_active);

// A worker's reusable file buffer: grows to the largest file it has held
// and keeps that memory for the next file, so most files cost no
// allocation. Very large buffers are given back after use (Trim).
class WorkerBuffer {
 public:
  // Largest capacity kept from one file to the next.
  static constexpr std::size_t kKeepMax = 64u << 20;

  // Makes room for `size` bytes (contents not kept); false when the memory
  // cannot be had (the buffer is then empty).
  bool Reserve(std::size_t size);
  // Gives the memory back when the capacity exceeds kKeepMax.
  void Trim();

  char* data() { return data_.get(); }
  std::size_t capacity() const { return capacity_; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
};

// Searches the file job.context.file_name (a DOS path): opens it read-only
// (a missing file reports kErrorOpenFailed; anything but a regular file is
// refused as access denied so that no read can block) and skips an empty
// file. Without a replacement it hands the open file to SearchFileStream,
// which reads it piece by piece; a file its directory listed as regular
// (job.listed_regular) is then opened without following a link and read
// to its end with no status call (one is made only when it fills a whole
// piece, to refuse a device put in its place). With one, it reads it with one read into
// `buffer` (sized by SearchBufferSize) so that the file's bytes END the
// buffer (the room in front of them is what longer replacements grow
// into), closes it and calls SearchFileContents. Sets the context's buffer
// and read sizes. Open and read failures are reported only with the
// WarnOnAccessDenied option; a buffer that cannot be had always.
void LoadAndSearchFile(SearchSession& session, FileJob& job, WorkerBuffer& buffer);

}  // namespace vyx
