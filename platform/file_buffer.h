// Whole-file reads for the text-search workers: one buffer per worker,
// kept and grown from file to file instead of allocated per file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

class FileBuffer {
 public:
  // The bytes of the last file read; a NUL byte follows them.
  const char* data() const { return data_ ? data_.get() : ""; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data(), size_}; }
  size_t capacity() const { return capacity_; }

  // Reads the whole regular file at host_path into the buffer, replacing
  // what it held and growing it when needed (it never shrinks). A file
  // that grows while it is read is read to its new end. Anything but a
  // regular file (directory, fifo, device, socket) gives
  // ERROR_ACCESS_DENIED without being read, so a read never blocks.
  // On failure the buffer is empty.
  APIRET ReadWholeFile(const std::string& host_path);

 private:
  // Makes room for at least `needed` bytes plus the NUL, keeping the data.
  bool Reserve(size_t needed);

  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0;  // bytes usable for data (one more is allocated)
  size_t size_ = 0;
};

}  // namespace vyx
