/*
 * Builds the rows of a search as finished CSV text in memory and puts them out behind the header
 * when Write is called. The search reports files, groups and errors through the sink methods,
 * which share the text, the file count and the group number under one mutex. Write belongs after
 * the search, since rows added later would be missing from its output.
 */
#include "cli/csv_output.h"

#include <array>

#include "cli/byte_text.h"

namespace vyx {
namespace {

// Must equal the number of names in kCsvHeader. A row with too few values still compiles and gets
// empty cells at its end, so a new column has to be added to each Row below.
constexpr std::size_t kColumns = 18;
using Row = std::array<std::string, kColumns>;

void AppendRow(std::string& out, const Row& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(row[i]);
  }
  out += '\n';
}

std::string Number(uint64_t value) { return std::to_string(value); }

}  // namespace

std::string CsvField(std::string_view field) {
  std::string text;
  // A spreadsheet reads a cell beginning with one of these as a formula;
  // behind an apostrophe it stays text.
  if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) text = "'";
  text += field;
  // Tested after the apostrophe is in place, so both rules can apply: =1,2 becomes '=1,2 and then
  // "'=1,2" with its quotes.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside is written twice: a"b comes out as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void CsvPrinter::File(const FoundFile& found) {
  const FileRecord& f = found.file;
  const bool known = f.details_known;
  const char* type = EntryTypeName(f.mode);
  // Unknown details give empty cells, which a reader can tell from a real size of 0. The index and
  // group cells stay blank here because their values are only settled under the lock.
  Row file_row{"file", "", std::string(f.dos_name), std::string(f.host_path), type ? type : "",
               known ? Number(f.size) : "", known ? Number(f.allocated) : "",
               known ? IsoStamp(f.stamps.write) : "", known ? IsoStamp(f.stamps.access) : "",
               known ? IsoStamp(f.stamps.creation) : "", "", "", "", "", "", "", "", ""};
  // Held from taking the index to the last occurrence row, so that rows of two files reported at
  // once cannot mix.
  const std::lock_guard lock(mutex_);
  const std::string index = Number(count_++);
  const std::string group = group_ > 0 ? Number(static_cast<uint64_t>(group_)) : "";
  file_row[1] = index;
  // Column 10, counted from 0, is duplicate_group in the header.
  file_row[10] = group;
  AppendRow(rows_, file_row);
  for (const OccurrenceRecord& o : found.occurrences) {
    AppendRow(rows_, Row{"occurrence", index, std::string(f.dos_name), std::string(f.host_path), "", "", "", "", "",
                         "", group, Number(static_cast<uint64_t>(o.string_number)), Number(o.line), Number(o.offset),
                         o.line_text, Number(o.match_start), Number(o.match_end), ""});
  }
}

void CsvPrinter::GroupStart(std::string_view, std::string_view) {
  const std::lock_guard lock(mutex_);
  // Files reported from now on carry the new number, so a group must be started before its files
  // arrive.
  ++group_;
}

void CsvPrinter::Error(const ErrorRecord& error) {
  const std::lock_guard lock(mutex_);
  AppendRow(rows_, Row{"error", "", "", std::string(error.path), "", "", "", "", "", "", "", "", "", "", "", "", "",
                       std::string(error.message)});
}

void CsvPrinter::Write(std::FILE* out) {
  const std::lock_guard lock(mutex_);
  std::fwrite(kCsvHeader.data(), 1, kCsvHeader.size(), out);
  std::fputc('\n', out);
  // The rows stay in memory, so a second call would print the whole output again.
  std::fwrite(rows_.data(), 1, rows_.size(), out);
  std::fflush(out);
}

}  // namespace vyx
