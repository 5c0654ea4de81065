// The contents comparison of the duplicate finder.
#pragma once

#include <cstddef>
#include <string_view>

namespace vyx {

struct WorkingOptions;

// Bytes read from each file at a time.
inline constexpr std::size_t kCompareChunk = 65'536;

// 1 when the files named by the DOS paths name1 and name2 have the same
// contents (two empty files do), else 0. Both are read chunk by chunk and
// compared; the first chunk pair of different length or bytes decides 0.
// A file that cannot be opened, or is no regular file, is reported with the
// open error texts of the text search (only with options' WarnOnAccessDenied)
// and gives 0; a buffer that cannot be had ("DosAllocMem error = %u in read
// buffer for %s.") and a read error ("DosReadError %u %s") are always
// reported and give 0.
int FilesIdentical(std::string_view name1, std::string_view name2, const WorkingOptions& options);

}  // namespace vyx
