// The text search of one file: finds the active text strings, evaluates
// their AND/OR/NOT condition, writes the file's block of result lines under
// the output list's block lock, counts the file in the report's count
// table, and (when a replacement is active) replaces in memory and writes
// the file back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vyx {

class SearchRun;
struct FileJob;

// Bytes read at a time when a file is searched piece by piece, and the most
// a worker's reading window holds (the piece, the bytes kept from before it
// for the lines shown around a match, and lines longer than a piece).
// A piece is small enough to stay in the processor's cache while it is
// scanned and to keep a worker's memory low; most files fit in one.
inline constexpr std::size_t kReadChunkBytes = std::size_t{64} << 10;
inline constexpr std::size_t kReadWindowBytes = 32 * kReadChunkBytes;

// The size of a file read without asking for its status: read to its end.
inline constexpr uint64_t kUnknownFileSize = UINT64_MAX;

// buffer holds the file's contents in its last `size` bytes; the bytes in
// front of them are room for replacements to grow into.
void SearchFileContents(SearchRun& session, FileJob& job, std::span<char> buffer, std::size_t size);

// The bytes of one open file, read from its start on.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to max bytes at the current place into `into`: the count read
  // (0 at the end), or nullopt after a failure (the reader has reported it).
  virtual std::optional<std::size_t> Read(char* into, std::size_t max) = 0;
  // Goes back to the file's first byte; false when it cannot (reported).
  virtual bool Rewind() = 0;
  // True when the last Read already met the end of the file, so that no
  // further Read is needed to learn it.
  virtual bool AtEnd() const { return false; }
};

// The search of a file of `file_size` bytes (as measured; no more is read;
// kUnknownFileSize: up to its end) while no replacement is active: read
// piece by piece through the calling worker's window, so that the memory
// held does not grow with the file. A file with no bytes is not searched.
// The result lines are exactly those of SearchFileContents over the whole
// file. A regular expression is searched on the window's whole lines. A
// file whose strings or lines need more than the window (a pattern-language
// string, lines longer than the window around a shown match or a regular
// expression's line) is read whole and searched with SearchFileContents.
void SearchFileStream(SearchRun& session, FileJob& job, FileReader& reader, uint64_t file_size);

// The piece and window sizes of a piecewise search (tests make them small).
struct ReadSizes {
  std::size_t chunk = kReadChunkBytes;
  std::size_t window_max = kReadWindowBytes;
};
void SearchFileStream(SearchRun& session, FileJob& job, FileReader& reader, uint64_t file_size,
                      ReadSizes sizes);

}  // namespace vyx
