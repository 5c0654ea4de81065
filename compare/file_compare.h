// The contents comparison of the duplicate finder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vyx {

struct WorkingOptions;

// Bytes read from each file at a time.
inline constexpr std::size_t kCompareChunk = 65'536;

// One file to compare: its name as shown, the file itself (its host path;
// when empty, the shown DOS name is opened), and the size the walk saw.
struct CompareFile {
  std::string_view shown;
  std::string_view host_path;
  uint64_t size = 0;
};

// 1 when the two files have the same contents (two empty files do), else 0.
// Files of different walk sizes differ without being read; otherwise each
// is read chunk by chunk, never beyond the size the walk saw (a file that
// keeps growing, such as a /proc file, ends there), and the first chunk
// pair of different length or bytes decides 0.
// A file that cannot be opened, or is no regular file, is reported with the
// open error texts of the text search (only with options' WarnOnAccessDenied)
// and gives 0; a buffer that cannot be had ("DosAllocMem error = %u in read
// buffer for %s.") and a read error ("DosReadError %u %s") are always
// reported and give 0.
int FilesIdentical(const CompareFile& file1, const CompareFile& file2, const WorkingOptions& options);

}  // namespace vyx
