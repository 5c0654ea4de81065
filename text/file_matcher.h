// The text search of one file held in memory: finds the active text
// strings, evaluates their AND/OR/NOT condition, writes the file's block of
// result lines under the output list's block lock, counts the file in the
// report's count table, and (when a replacement is active) replaces in
// memory and writes the file back.
#pragma once

#include <cstddef>
#include <span>

namespace vyx {

class SearchSession;
struct FileJob;

// buffer holds the file's contents in its last `size` bytes; the bytes in
// front of them are room for replacements to grow into.
void SearchFileContents(SearchSession& session, FileJob& job, std::span<char> buffer, std::size_t size);

}  // namespace vyx
