/*
 * Turns search results into output text, either bare paths with a separator after each or JSON
 * objects one to a line. Each printing method builds its whole text in a buffer owned by the
 * calling thread, hands it to the output in a single write and, where it keeps a total, then
 * raises an atomic counter. The JSON summary reads those counters back together with the search
 * state's own, so it has to be printed after the results it should count.
 */
#include "cli/record_printers.h"

#include <string>

#include "cli/byte_text.h"
#include "results/line_block.h"
#include "search/search_session.h"

namespace vyx {
namespace {

// The calling thread's buffer: one file's lines are formatted here before
// they are written whole.
std::string& ThisThreadsPiece() {
  // The reference stays good for the thread's life, but the next call on the same thread empties
  // the text, so a caller must write its piece before anything else asks for the buffer.
  thread_local std::string piece;
  piece.clear();
  return piece;
}

// Leaves a comma after the value; whoever closes the object overwrites that comma with "}" or
// appends another member.
void AppendMember(std::string& out, const char* name, uint64_t value) {
  out.append("\"").append(name).append("\":");
  AppendNumber(out, value);
  out.push_back(',');
}

void AppendStamp(std::string& out, const char* name, const struct timespec& stamp) {
  out.append("\"").append(name).append("\":");
  AppendBytesJson(out, IsoStamp(stamp));
  out.push_back(',');
}

}  // namespace

void AppendFileFactsJson(std::string& out, const FileRecord& file) {
  const char* type = EntryTypeName(file.mode);
  if (type) {
    out.append("\"type\":\"").append(type).append("\",");
  } else {
    out.append("\"type\":null,");
  }
  // Without details the same five keys still appear, as null, so a reader can tell unknown from a
  // size of 0. Both ways out end in a comma, which the caller relies on.
  if (!file.details_known) {
    out.append("\"size\":null,\"allocated\":null,\"write\":null,\"access\":null,\"creation\":null,");
    return;
  }
  AppendMember(out, "size", file.size);
  AppendMember(out, "allocated", file.allocated);
  AppendStamp(out, "write", file.stamps.write);
  AppendStamp(out, "access", file.stamps.access);
  AppendStamp(out, "creation", file.stamps.creation);
}

void PathsPrinter::File(const FoundFile& found) {
  std::string& piece = ThisThreadsPiece();
  piece.append(found.file.host_path);
  piece.push_back(separator_);
  out_.Write(piece);
  // Relaxed order is enough for a plain tally, since no other data is published through it.
  files_.fetch_add(1, std::memory_order_relaxed);
}

void JsonLinesPrinter::File(const FoundFile& found) {
  std::string& piece = ThisThreadsPiece();
  // Escaped once and reused in the begin, match and end lines.
  std::string path;
  AppendBytesJson(path, found.file.host_path);
  piece.append("{\"type\":\"begin\",\"data\":{\"path\":").append(path).append(",\"dos_name\":");
  AppendBytesJson(piece, found.file.dos_name);
  piece.push_back(',');
  AppendFileFactsJson(piece, found.file);
  // The key is left out when the value is unset, which differs from false.
  if (found.in_search_path) piece.append("\"in_search_path\":").append(*found.in_search_path ? "true," : "false,");
  piece.back() = '}';
  piece.append("}\n");
  for (const OccurrenceRecord& o : found.occurrences) {
    piece.append("{\"type\":\"match\",\"data\":{\"path\":").append(path).push_back(',');
    AppendMember(piece, "string", static_cast<uint64_t>(o.string_number));
    AppendMember(piece, "line", o.line);
    AppendMember(piece, "offset", o.offset);
    piece.append("\"found_line\":{\"text\":");
    AppendBytesJson(piece, o.line_text);
    piece.push_back(',');
    AppendMember(piece, "match_start", o.match_start);
    AppendMember(piece, "match_end", o.match_end);
    // Replaces the comma after "match_end" and closes "found_line"; the next append closes "data"
    // and the line's object.
    piece.back() = '}';
    piece.append("}}\n");
  }
  piece.append("{\"type\":\"end\",\"data\":{\"path\":").append(path).append(",\"strings\":[");
  bool first = true;
  // Lists the one-based numbers of the strings that were found: counts of 2, 0, 1 give [1,3].
  for (std::size_t i = 0; i < found.strings_found.size(); ++i) {
    if (found.strings_found[i] == 0) continue;
    if (!first) piece.push_back(',');
    first = false;
    AppendNumber(piece, i + 1);
  }
  piece.append("],\"occurrences\":");
  AppendNumber(piece, found.occurrences.size());
  piece.append("}}\n");
  out_.Write(piece);
  files_.fetch_add(1, std::memory_order_relaxed);
  occurrences_.fetch_add(found.occurrences.size(), std::memory_order_relaxed);
}

void JsonLinesPrinter::GroupStart(std::string_view kind, std::string_view heading) {
  std::string& piece = ThisThreadsPiece();
  piece.append("{\"type\":\"group\",\"data\":{");
  // fetch_add returns the old count, so a count of 0 gives number 1, and concurrent callers get
  // different numbers.
  AppendMember(piece, "number", groups_.fetch_add(1) + 1);
  piece.append("\"kind\":");
  AppendBytesJson(piece, kind);
  piece.append(",\"heading\":");
  AppendBytesJson(piece, heading);
  piece.append("}}\n");
  out_.Write(piece);
}

void JsonLinesPrinter::Error(const ErrorRecord& error) {
  std::string& piece = ThisThreadsPiece();
  piece.append("{\"type\":\"error\",\"data\":{\"message\":");
  AppendBytesJson(piece, error.message);
  piece.append(",\"path\":");
  if (error.path.empty()) {
    piece.append("null");
  } else {
    AppendBytesJson(piece, error.path);
  }
  piece.append("}}\n");
  out_.Write(piece);
  errors_.fetch_add(1, std::memory_order_relaxed);
}

void JsonLinesPrinter::Finish(const SearchSession& session, double elapsed_seconds) {
  const SearchState& st = session.state;
  std::string& piece = ThisThreadsPiece();
  piece.append("{\"type\":\"summary\",\"data\":{");
  AppendMember(piece, "files", files_.load());
  AppendMember(piece, "occurrences", occurrences_.load());
  AppendMember(piece, "errors", errors_.load());
  AppendMember(piece, "searched", st.ulSearchCnt.load());
  AppendMember(piece, "found", st.ulActionCnt.load());
  AppendMember(piece, "text_searched", st.ulTextSearchCnt.load());
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.6f", elapsed_seconds);
  piece.append("\"elapsed_seconds\":").append(seconds).append("}}\n");
  out_.Write(piece);
}

}  // namespace vyx
