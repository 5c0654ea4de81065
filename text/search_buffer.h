// The text search of one file held in memory, step by step: scan for the
// text strings, evaluate their condition, write the file's block of lines
// under the output list's block lock, then count the file in the report.
#pragma once

#include <cstddef>
#include <span>

namespace vyx {

class SearchSession;
struct FileJob;

// How the strings are found. Both give exactly the same result lines.
enum class ScanMethod {
  Fastest,     // plain and hex strings with memchr, special strings and replacement runs byte by byte
  ByteByByte,  // every position tried for every string: the reference
};

// Searches the last `size` bytes of buffer (the file's text) for the
// strings of the session's TextSearch (the slots below iTxtSrchUpBound; the
// metacharacters of job.context.metacharacters, the defaults when it is
// null). In a replacement run each occurrence of a string with a
// replacement is replaced at once in the buffer, growing into the bytes in
// front of the text, and the scan goes on in the changed text; when the
// changed text is ready it is written back (WriteBack) before the file's
// lines. When the condition holds and no stop is requested, writes under
// hOutputLBoxMainSem: the file header block, then per found string its
// string line, replacement line (marked as not replaced unless the file was
// written), occurrence lines (each followed by its found-line display when
// "DispFoundLine" is on, and by the changed line "<=" when the file was
// written) and, when some string wants every occurrence, its count line;
// then counts the file with CountFile. Returns true when the file's block
// was written.
bool SearchBuffer(SearchSession& session, FileJob& job, std::span<char> buffer, std::size_t size,
                  ScanMethod method = ScanMethod::Fastest);

}  // namespace vyx
