#include "text/search_buffer.h"

#include <algorithm>
#include <string_view>

#include "records/search_context.h"
#include "results/entry_formats.h"
#include "results/entry_writers.h"
#include "results/report_counts.h"
#include "results/search_run.h"
#include "settings/common_routines.h"
#include "text/occurrence_scan.h"
#include "text/regex_search.h"
#include "text/replace_in_memory.h"
#include "text/text_condition.h"
#include "text/write_back.h"

namespace vyx {
namespace {

const MetaCharacters& MetaCharactersOf(const FileJob& job) {
  static const MetaCharacters kDefaults = DefaultMetaCharacters();
  return job.context.metacharacters ? *job.context.metacharacters : kDefaults;
}

// Records each occurrence in the file's match state: its occurrence line
// and its found-line display, in the string's occurrence list. In a
// replacement run it also replaces the occurrence in the text and adds the
// display of the changed line.
//
// The fastest way keeps the found lines' windows from one occurrence to the
// next and sets the finished beginning of a changed text apart, so that
// many occurrences on one long line cost what one does; the byte-by-byte
// reference collects every window afresh and moves the whole beginning of
// the text at each replacement.
class MatchStateSink final : public OccurrenceSink {
 public:
  MatchStateSink(SearchRun& session, const FileJob& job, FileMatchState& match, const PreparedStrings& strings,
                 BufferText text, ScanMethod method)
      : session_(session), job_(job), match_(match), strings_(strings), text_(text),
        fastest_(method == ScanMethod::Fastest) {}

  void Found(const Occurrence& o) override {
    RecordOccurrence(match_, strings_, o, text_.text());
    if (!fastest_) ForgetLines(match_.window);
    AddFoundLine(session_, match_, text_.shown());
    KeepOccurrenceRecord(session_, match_, o, text_.shown());
  }

  TextEdit Edit(const Occurrence& o) override {
    if (!strings_.replacement_mode) return {};
    std::string_view replacement = ReplacementBytes(session_.state.text_search, o.slot);
    if (replacement.empty()) return {};
    const PreparedString& s = strings_.slots[o.slot];
    if (s.kind == StringKind::Regex && s.regex_replacement_groups && s.regex) {
      // The groups of this match: the expression once more, at its place.
      const std::string_view text = text_.text();
      const std::string_view line = text.substr(o.line.line_start, o.line.line_end - o.line.line_start);
      std::optional<std::string> expanded =
          s.regex->Replacement(line, o.position - o.line.line_start, replacement);
      if (!expanded) return {};
      expanded_ = std::move(*expanded);
      replacement = expanded_;
    }
    // The scan reads the text from the byte before this occurrence on (the
    // word test of the strings still to try here; a regular expression reads
    // its whole line, and the line feed before it); the displays read the
    // finished beginning where it was set apart.
    if (fastest_) {
      uint64_t keep = o.position > 0 ? o.position - 1 : 0;
      if (strings_.any_regex) keep = std::min<uint64_t>(keep, o.line.line_start > 0 ? o.line.line_start - 1 : 0);
      FreezeBefore(text_, keep);
    }
    const ReplaceResult result = ReplaceInMemory(text_, o.position, o.length, replacement);
    if (result != ReplaceResult::Replaced) {
      ShowBoundError(result, job_.context.file_name);
      bound_error_ = true;
      return {.kind = TextEdit::Kind::Stop, .text = {}, .line_end = 0};
    }
    ++replacements_;
    match_.window.replacement_length = replacement.size();
    NoteReplacement(match_.window, o.position, o.length, replacement);
    const std::string_view text = text_.text();
    const uint64_t line_end =
        LineEndAfterReplacement(text, o.line.line_start, o.line.line_end, o.position, o.length, replacement.size());
    match_.line_end = DisplayLineEnd(text, o.line.line_start, line_end);
    AddReplacedLine(session_, match_, text_.shown());
    return {.kind = TextEdit::Kind::Replaced, .text = text, .line_end = line_end};
  }

  std::string_view text() const { return text_.text(); }
  // The text after the scan, in one piece again.
  ChangedText Finish() { return {JoinText(text_), replacements_, bound_error_, failure.failed}; }

  // A regular expression that failed in this file (its match limit).
  ScanFailure failure;

 private:
  SearchRun& session_;
  const FileJob& job_;
  FileMatchState& match_;
  const PreparedStrings& strings_;
  BufferText text_;
  bool fastest_;
  uint64_t replacements_ = 0;
  bool bound_error_ = false;
  std::string expanded_;  // the last replacement made from a regular expression's groups
};

void Scan(const ScanInput& input, ScanMethod method, OccurrenceSink& sink) {
  const PreparedStrings& strings = *input.strings;
  // Without a replacement the strings do not affect one another (each keeps
  // its own occurrence list), so the plain and hex strings are searched
  // together in one pass, each as if on its own. A replacement changes the text as the scan goes: then all strings
  // go through the one byte-by-byte pass.
  if (method == ScanMethod::ByteByByte || strings.replacement_mode) {
    PerString<bool> every{};
    every.fill(true);
    ScanByteByByte(input, every, sink);
    return;
  }
  PerString<bool> special{};
  PerString<bool> literal{};
  bool any_special = false;
  for (std::size_t i = 0; i < strings.bound; ++i) {
    if (!strings.in_use[i]) continue;
    if (strings.slots[i].kind == StringKind::Regex) {
      ScanRegex(input, i, sink);
    } else if (strings.slots[i].kind == StringKind::Special) {
      special[i] = any_special = true;
    } else {
      literal[i] = true;
    }
  }
  ScanLiteralsRange(input, literal, sink, 0, UINT64_MAX);
  if (any_special) ScanByteByByte(input, special, sink);
}

// The file's block: header, then each found string's lines, built in
// `block` from the worker's own match state (no lock needed).
void BuildFileBlock(SearchRun& session, const FileJob& job, FileMatchState& match, std::size_t bound,
                    LineBlock& block) {
  block.Clear();
  AddFileHeader(session, job, block);
  for (std::size_t i = 0; i < bound; ++i) {
    match.current_string = i;
    AddCountLine(session, match);
    AddStringLines(session, match, block);
    AddStringList(match, block);
  }
}

// The built block added to the output list in one piece, and the file
// shown (the caller holds the output list's block lock). When the result
// sink takes the results, the file is only shown.
int PublishFileBlock(SearchRun& session, const FileJob& job, const LineBlock& block) {
  if (SinkTakesResults(session)) {
    ShowFoundFile(session, job);
    return 1;
  }
  const int added = session.output.AppendBlock(block);
  if (added != 0) ShowFoundFile(session, job);
  return added;
}

// The listed file and its occurrences handed to the session's result sink:
// under the output list's lock while the list keeps its block too (the
// sink sees the files in list order), else outside it (the sink orders its
// own output, and the workers format their files at the same time). The
// occurrences go string by string, each string's in file order, as the
// output list lists them (a pass over all strings at once finds them mixed).
void HandToSink(SearchRun& session, const FileJob& job, FileMatchState& match, std::size_t bound) {
  if (!session.sink) return;
  std::ranges::stable_sort(match.records, {}, &OccurrenceRecord::string_number);
  FoundFile found;
  found.file = FileRecordOf(job);
  found.occurrences = match.records;
  found.strings_found = std::span<const int32_t>(match.found.data(), bound);
  found.replacement_written = match.replacement_written;
  session.sink->File(found);
}

}  // namespace

void KeepOccurrenceRecord(const SearchRun& session, FileMatchState& match, const Occurrence& o, SplitText text) {
  if (!session.sink || !session.sink->NeedsLines()) return;
  OccurrenceRecord record;
  record.string_number = static_cast<int>(o.slot) + 1;
  record.line = match.base_line + o.line.line_number;
  record.offset = match.base_offset + o.position;
  const uint64_t line_end = std::min<uint64_t>(o.line.line_end, text.size());
  const uint64_t line_start = std::min(o.line.line_start, line_end);
  record.line_text = text.Bytes(line_start, line_end);
  record.match_start = static_cast<std::size_t>(std::min(o.position - std::min(o.position, line_start),
                                                         line_end - line_start));
  record.match_end = static_cast<std::size_t>(std::min<uint64_t>(record.match_start + o.length, line_end - line_start));
  match.records.push_back(std::move(record));
}

uint64_t DisplayLineEnd(std::string_view text, uint64_t line_start, uint64_t scan_line_end) {
  if (scan_line_end < text.size()) return scan_line_end;
  return std::max<uint64_t>(text.size() - 1, line_start);
}

void RecordOccurrence(FileMatchState& match, const PreparedStrings& strings, const Occurrence& o, std::string_view text) {
  match.current_string = o.slot;
  match.line_number = o.line.line_number;
  match.position = o.position;
  match.line_start = o.line.line_start;
  match.line_end = DisplayLineEnd(text, o.line.line_start, o.line.line_end);
  match.found[o.slot] = 1;
  AddOccurrenceLine(match);
  match.window.matched_length = o.length;
  match.window.replacement_length = strings.slots[o.slot].replacement_length;
}

const PreparedStrings& SearchStrings(const SearchRun& session, PreparedStrings& own) {
  if (session.prepared_strings) return *session.prepared_strings;
  own = PrepareStrings(session.state.text_search, session.state.iTxtSrchUpBound);
  return own;
}

void ReportRegexFailure(SearchRun& session, const FileJob& job, const ScanFailure& failure) {
  session.regex_failures.fetch_add(1, std::memory_order_relaxed);
  ErrorBoxFormat("String %zu, a regular expression, could not be matched in file %s: %s. The file is left out.",
                 failure.slot + 1, job.context.file_name.c_str(), RegexErrorText(failure.code).c_str());
}

WorkerLines& ThisWorkersLines() {
  thread_local WorkerLines lines;
  return lines;
}

bool ListFoundFile(SearchRun& session, FileJob& job, const PreparedStrings& strings, WorkerLines& lines) {
  SearchState& state = session.state;
  FileMatchState& match = lines.match;
  if (state.stop.sErr != 0) return false;
  if (EvaluateCondition(state.text_search, static_cast<int32_t>(strings.bound), match.found) != 1) return false;
  // Built before the lock: the lock is held only to add the finished block.
  if (!SinkTakesResults(session)) BuildFileBlock(session, job, match, strings.bound, lines.block);
  {
    SemLock block(session.output.hOutputLBoxMainSem);
    PublishFileBlock(session, job, lines.block);
    if (!SinkTakesResults(session)) HandToSink(session, job, match, strings.bound);
  }
  if (SinkTakesResults(session)) HandToSink(session, job, match, strings.bound);
  CountFile(session, job, match.occurrence_count);
  return true;
}

ChangedText ScanText(SearchRun& session, const FileJob& job, const PreparedStrings& strings,
                     std::span<char> buffer, std::size_t size, FileMatchState& match, ScanMethod method) {
  size = std::min(size, buffer.size());
  MatchStateSink sink(session, job, match, strings, BufferText{buffer, buffer.size() - size}, method);
  Scan({sink.text(), &strings, &MetaCharactersOf(job), &session.state.stop.sErr, method == ScanMethod::Fastest,
        &sink.failure},
       method, sink);
  // The file is then neither listed nor changed: what was found before the
  // failure would be only part of the truth.
  if (sink.failure.failed) ReportRegexFailure(session, job, sink.failure);
  return sink.Finish();
}

bool SearchBuffer(SearchRun& session, FileJob& job, std::span<char> buffer, std::size_t size,
                  ScanMethod method) {
  SearchState& state = session.state;
  PreparedStrings own;
  const PreparedStrings& strings = SearchStrings(session, own);
  WorkerLines& lines = ThisWorkersLines();
  FileMatchState& match = lines.match;
  match.Reset();
  const ChangedText changed = ScanText(session, job, strings, buffer, size, match, method);

  if (state.stop.sErr != 0 || changed.scan_failed) return false;
  if (EvaluateCondition(state.text_search, static_cast<int32_t>(strings.bound), match.found) != 1) return false;
  {
    SemLock block(session.output.hOutputLBoxMainSem);
    // The write-back (and its question) comes first: the replacement lines
    // say whether the file was written.
    if (strings.replacement_mode) {
      match.replacement_written = WriteBack(session, job, changed);
      state.text_search.replacement_written = match.replacement_written ? 1 : 0;
      // Cancel in the file's question stops the whole search: this file is
      // neither listed nor counted.
      if (state.stop.sErr != 0) return false;
    }
    if (!SinkTakesResults(session)) BuildFileBlock(session, job, match, strings.bound, lines.block);
    PublishFileBlock(session, job, lines.block);
    if (!SinkTakesResults(session)) HandToSink(session, job, match, strings.bound);
  }
  if (SinkTakesResults(session)) HandToSink(session, job, match, strings.bound);
  CountFile(session, job, match.occurrence_count);
  return true;
}

}  // namespace vyx
