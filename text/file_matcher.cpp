/*
 * Hands a file held whole in memory to SearchBuffer, asking for the fastest scan method.
 */
#include "text/file_matcher.h"

#include "text/search_buffer.h"

namespace vyx {

void SearchFileContents(SearchRun& session, FileJob& job, std::span<char> buffer, std::size_t size) {
  SearchBuffer(session, job, buffer, size, ScanMethod::Fastest);
}

}  // namespace vyx
