// The text search of a file read piece by piece (text/file_matcher.h).
//
// The worker's window holds a stretch of the file: the bytes kept from the
// stretch before (the byte before the next position, for the word test,
// and the lines shown before a match) and the piece read after them. Each
// round scans the positions whose occurrences the window holds completely:
// the string's bytes and the byte after them, and, when found lines are
// shown, the found line and the context lines after it. Positions and line
// numbers inside the window are counted from its first byte; the match
// state adds the file offset and the lines before the window.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "records/search_context.h"
#include "results/search_run.h"
#include "settings/common_routines.h"
#include "text/file_matcher.h"
#include "text/line_feeds.h"
#include "text/occurrence_scan.h"
#include "text/regex_search.h"
#include "text/search_buffer.h"

namespace vyx {
namespace {

// Records each occurrence (its line and its found-line display) in the
// file's match state.
class WindowSink final : public OccurrenceSink {
 public:
  WindowSink(SearchRun& session, FileMatchState& match, const PreparedStrings& strings, std::string_view text)
      : session_(session), match_(match), strings_(strings), text_(text) {}

  void Found(const Occurrence& o) override {
    RecordOccurrence(match_, strings_, o, text_);
    AddFoundLine(session_, match_, text_);
    KeepOccurrenceRecord(session_, match_, o, text_);
  }

 private:
  SearchRun& session_;
  FileMatchState& match_;
  const PreparedStrings& strings_;
  std::string_view text_;
};

// The calling worker's window: kept from file to file.
struct Window {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;

  bool Reserve(std::size_t size) {
    if (size <= capacity) return true;
    std::unique_ptr<char[]> grown(new (std::nothrow) char[size]);
    if (!grown) return false;
    data = std::move(grown);
    capacity = size;
    return true;
  }
};

Window& ThisWorkersWindow() {
  thread_local Window window;
  return window;
}

bool StopSet(const SearchRun& session) { return session.state.stop.sErr.load(std::memory_order_relaxed) != 0; }

// The file whole in one buffer, searched as SearchFileContents does. Of a
// file of unknown size the buffer grows until a read meets the end.
void SearchWhole(SearchRun& session, FileJob& job, FileReader& reader, uint64_t file_size) {
  auto no_memory = [&] {
    ErrorBoxFormat("DosAllocMem error = %u Filename = %s", ERROR_NOT_ENOUGH_MEMORY, job.context.file_name.c_str());
  };
  const bool known = file_size != kUnknownFileSize;
  if (known && file_size > std::numeric_limits<std::size_t>::max()) return no_memory();
  std::size_t capacity = known ? static_cast<std::size_t>(file_size) : kReadChunkBytes;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
  if (!buffer) return no_memory();
  std::size_t have = 0;
  for (;;) {
    if (have == capacity) {
      if (known || reader.AtEnd()) break;
      constexpr std::size_t kMaxDoubled = std::numeric_limits<std::size_t>::max() / 2;
      const std::size_t grown_size = capacity > kMaxDoubled ? capacity + 1 : 2 * capacity;
      std::unique_ptr<char[]> grown(new (std::nothrow) char[grown_size]);
      if (!grown) return no_memory();
      std::memcpy(grown.get(), buffer.get(), have);
      buffer = std::move(grown);
      capacity = grown_size;
    }
    const std::optional<std::size_t> got = reader.Read(buffer.get() + have, capacity - have);
    if (!got) return;
    if (*got == 0) break;
    have += *got;
    if (have < capacity && reader.AtEnd()) break;
  }
  if (have == 0) return;
  SearchFileContents(session, job, std::span<char>(buffer.get(), have), have);
}

// Position of the k-th line feed counted back from the end of
// text[from, size) (k >= 1), or npos.
uint64_t NthLineFeedFromEnd(std::string_view text, uint64_t from, int k) {
  uint64_t end = text.size();
  while (end > from) {
    const void* lf = memrchr(text.data() + from, '\n', end - from);
    if (!lf) return std::string_view::npos;
    const uint64_t at = static_cast<uint64_t>(static_cast<const char*>(lf) - text.data());
    if (--k == 0) return at;
    end = at;
  }
  return std::string_view::npos;
}

// Start of the line that holds position p, then `more` lines further back
// (as far as the text goes).
uint64_t LinesBackFrom(std::string_view text, uint64_t p, int more) {
  uint64_t start = p;
  for (int k = 0; k <= more; ++k) {
    if (k > 0) {
      if (start == 0) break;
      start -= 1;  // onto the line feed ending the line before
    }
    const void* lf = start > 0 ? memrchr(text.data(), '\n', start) : nullptr;
    start = lf ? static_cast<uint64_t>(static_cast<const char*>(lf) - text.data()) + 1 : 0;
  }
  return start;
}

}  // namespace

void SearchFileStream(SearchRun& session, FileJob& job, FileReader& reader, uint64_t file_size) {
  SearchFileStream(session, job, reader, file_size, ReadSizes{});
}

void SearchFileStream(SearchRun& session, FileJob& job, FileReader& reader, uint64_t file_size,
                      ReadSizes sizes) {
  const std::size_t chunk = std::max<std::size_t>(sizes.chunk, 1);
  const std::size_t window_max = std::max(sizes.window_max, chunk);
  SearchState& state = session.state;
  PreparedStrings own;
  const PreparedStrings& strings = SearchStrings(session, own);
  uint64_t longest = 0;
  bool whole_lines = false;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    if (!strings.in_use[i]) continue;
    if (strings.slots[i].kind == StringKind::Special || strings.replacement_mode) {
      SearchWhole(session, job, reader, file_size);
      return;
    }
    // A regular expression matches within one line: its lines must be whole.
    if (strings.slots[i].kind == StringKind::Regex) {
      whole_lines = true;
      continue;
    }
    longest = std::max<uint64_t>(longest, strings.slots[i].bytes.size());
  }
  // A result sink that takes whole lines needs the window to hold them as
  // the display does.
  const bool shown = state.options.display_found_line != 0;
  const bool display = shown || (session.sink && session.sink->NeedsLines());
  const int context = shown ? std::clamp(state.options.context_lines, 0, kMaxContextLines) : 0;

  const bool size_known = file_size != kUnknownFileSize;
  Window& window = ThisWorkersWindow();
  if (!window.Reserve(std::min<uint64_t>(file_size, chunk))) {
    ErrorBoxFormat("DosAllocMem error = %u Filename = %s", ERROR_NOT_ENOUGH_MEMORY, job.context.file_name.c_str());
    return;
  }
  WorkerLines& lines = ThisWorkersLines();
  FileMatchState& match = lines.match;
  match.Reset();
  PerString<bool> done{};
  for (std::size_t i = 0; i < strings.bound; ++i) done[i] = !strings.in_use[i] || strings.slots[i].bytes.empty();

  uint64_t read_total = 0;  // bytes of the file read so far
  std::size_t size = 0;     // bytes in the window
  uint64_t scanned = 0;     // positions of the window below this are scanned
  bool at_end = false;
  while (!StopSet(session)) {
    // Read the next piece behind what the window holds.
    if (!at_end) {
      const uint64_t want = std::min<uint64_t>(chunk, file_size - read_total);
      if (size + want > window_max) {
        // Lines too long for the window: the whole file, from its start.
        if (!reader.Rewind()) return;
        SearchWhole(session, job, reader, file_size);
        return;
      }
      if (size + want > window.capacity) {
        Window grown;
        if (!grown.Reserve(std::max<std::size_t>(size + want, std::min<std::size_t>(2 * window.capacity, window_max)))) {
          ErrorBoxFormat("DosAllocMem error = %u Filename = %s", ERROR_NOT_ENOUGH_MEMORY,
                         job.context.file_name.c_str());
          return;
        }
        if (size > 0) std::memcpy(grown.data.get(), window.data.get(), size);
        window = std::move(grown);
      }
      const std::optional<std::size_t> got = want > 0 ? reader.Read(window.data.get() + size, want) : std::size_t{0};
      if (!got) return;
      size += *got;
      read_total += *got;
      at_end = *got == 0 || (size_known && read_total >= file_size) || (*got < want && reader.AtEnd());
      // A file read without its size that turns out empty is not searched,
      // as an empty file of known size is not even opened for it.
      if (at_end && read_total == 0 && !size_known) return;
    }
    const std::string_view text(window.data.get(), size);

    // The positions whose occurrences the window holds whole.
    uint64_t until = size;
    if (!at_end) {
      until = size > longest ? size - longest : 0;  // the bytes and the one after them
      if (whole_lines) {
        const void* lf = memrchr(text.data() + scanned, '\n', size - scanned);
        until = lf ? std::min<uint64_t>(until, static_cast<uint64_t>(static_cast<const char*>(lf) - text.data()) + 1)
                   : 0;
      }
      if (display) {
        const uint64_t lf = NthLineFeedFromEnd(text, scanned, context + 1);
        until = lf == std::string_view::npos ? 0 : std::min<uint64_t>(until, lf);
      }
    }
    if (until > scanned) {
      ScanFailure failure;
      const ScanInput input{text, &strings, nullptr, &state.stop.sErr, true, &failure};
      WindowSink sink(session, match, strings, text);
      PerString<bool> wanted{};
      for (std::size_t i = 0; i < strings.bound; ++i) {
        wanted[i] = !done[i] && strings.slots[i].kind != StringKind::Regex;
        if (!done[i] && strings.slots[i].kind == StringKind::Regex) ScanRegexRange(input, i, sink, scanned, until);
      }
      ScanLiteralsRange(input, wanted, sink, scanned, until);
      if (failure.failed) {
        ReportRegexFailure(session, job, failure);
        return;
      }
      for (std::size_t i = 0; i < strings.bound; ++i) {
        if (match.found[i] != 0 && !strings.slots[i].all) done[i] = true;
      }
      scanned = until;
    }
    if (at_end || std::all_of(done.begin(), done.begin() + static_cast<std::ptrdiff_t>(strings.bound),
                              [](bool d) { return d; })) {
      break;
    }
    // Keep the byte before the next position and the lines shown before it.
    uint64_t keep = scanned > 0 ? scanned - 1 : 0;
    if (display) keep = std::min(keep, LinesBackFrom(text, scanned, context));
    if (keep > 0) {
      match.base_line += CountLineFeeds(text.substr(0, keep));
      match.base_offset += keep;
      std::memmove(window.data.get(), window.data.get() + keep, size - keep);
      size -= keep;
      scanned -= keep;
      ForgetLines(match.window);
    }
  }
  ListFoundFile(session, job, strings, lines);
}

}  // namespace vyx
