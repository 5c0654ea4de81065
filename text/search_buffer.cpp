#include "text/search_buffer.h"

#include <algorithm>
#include <string_view>

#include "results/entry_formats.h"
#include "results/entry_writers.h"
#include "results/report_counts.h"
#include "search/search_context.h"
#include "search/search_session.h"
#include "text/occurrence_scan.h"
#include "text/text_condition.h"

namespace vyx {
namespace {

const MetaCharacters& MetaCharactersOf(const FileJob& job) {
  static const MetaCharacters kDefaults = DefaultMetaCharacters();
  return job.context.metacharacters ? *job.context.metacharacters : kDefaults;
}

// Records each occurrence in the file's match state: its occurrence line
// and its found-line display, in the string's occurrence list.
class MatchStateSink final : public OccurrenceSink {
 public:
  MatchStateSink(SearchSession& session, FileMatchState& match, const PreparedStrings& strings,
                 std::string_view text)
      : session_(session), match_(match), strings_(strings), text_(text) {}

  void Found(const Occurrence& o) override {
    match_.current_string = o.slot;
    match_.line_number = o.line.line_number;
    match_.position = o.position;
    match_.line_start = o.line.line_start;
    // The display takes a line's end as its line feed or the text's last byte.
    match_.line_end = o.line.line_end < text_.size()
                          ? o.line.line_end
                          : std::max<uint64_t>(text_.size() - 1, o.line.line_start);
    match_.found[o.slot] = 1;
    AddOccurrenceLine(match_);
    match_.window.matched_length = o.length;
    match_.window.replacement_length = strings_.slots[o.slot].replacement_length;
    AddFoundLine(session_, match_, text_);
  }

 private:
  SearchSession& session_;
  FileMatchState& match_;
  const PreparedStrings& strings_;
  std::string_view text_;
};

void Scan(const ScanInput& input, ScanMethod method, OccurrenceSink& sink) {
  const PreparedStrings& strings = *input.strings;
  // Without a replacement the strings do not affect one another (each keeps
  // its own occurrence list), so each plain or hex string is searched on its
  // own. A replacement changes the text as the scan goes: then all strings
  // go through the one byte-by-byte pass.
  if (method == ScanMethod::ByteByByte || strings.replacement_mode) {
    PerString<bool> every{};
    every.fill(true);
    ScanByteByByte(input, every, sink);
    return;
  }
  PerString<bool> special{};
  bool any_special = false;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    if (!strings.in_use[i]) continue;
    if (strings.slots[i].kind == StringKind::Special) {
      special[i] = any_special = true;
    } else {
      ScanLiteral(input, i, sink);
    }
  }
  if (any_special) ScanByteByByte(input, special, sink);
}

// The file's block: header, then each found string's lines.
void WriteFileBlock(SearchSession& session, const FileJob& job, FileMatchState& match, std::size_t bound) {
  if (WriteFileHeader(session, job) == 0) return;
  for (std::size_t i = 0; i < bound; ++i) {
    match.current_string = i;
    AddCountLine(session, match);
    if (WriteStringLines(session, match) == 0 || WriteStringList(session, match) == 0) return;
  }
}

}  // namespace

bool SearchBuffer(SearchSession& session, FileJob& job, std::span<char> buffer, std::size_t size,
                  ScanMethod method) {
  SearchState& state = session.state;
  const std::string_view text(buffer.data(), std::min(size, buffer.size()));
  const PreparedStrings strings = PrepareStrings(state.text_search, state.iTxtSrchUpBound);
  FileMatchState match;
  MatchStateSink sink(session, match, strings, text);
  Scan({text, &strings, &MetaCharactersOf(job), &state.stop.sErr}, method, sink);

  if (state.stop.sErr != 0) return false;
  if (EvaluateCondition(state.text_search, static_cast<int32_t>(strings.bound), match.found) != 1) return false;
  {
    SemLock block(session.output.hOutputLBoxMainSem);
    // A replacement run writes the changed text back here, before the
    // header, and sets match.replacement_written.
    WriteFileBlock(session, job, match, strings.bound);
  }
  CountFile(session, job, match.occurrence_count);
  return true;
}

}  // namespace vyx
