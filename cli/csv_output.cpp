#include "cli/csv_output.h"

#include <array>
#include <optional>

#include "cli/result_entries.h"
#include "cli/result_facts.h"
#include "search/search_session.h"

namespace vyx {
namespace {

constexpr std::size_t kColumns = 15;
using Row = std::array<std::string, kColumns>;

void PutRow(std::FILE* out, const Row& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(row[i]);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out);
}

std::string Number(uint64_t value) { return std::to_string(value); }

}  // namespace

std::string CsvField(std::string_view field) {
  std::string text;
  // A spreadsheet reads a cell beginning with one of these as a formula;
  // behind an apostrophe it stays text.
  if (!field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos) text = "'";
  text += field;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WriteCsvResults(const SearchSession& session, std::FILE* out) {
  std::fwrite(kCsvHeader.data(), 1, kCsvHeader.size(), out);
  std::fputc('\n', out);
  ResultReader reader(ResultContextOf(session));
  reader.Read(session.output, [&](const ResultFile& file) {
    const std::optional<FileFacts> facts = ReadFileFacts(file.host_path);
    const std::string index = Number(file.index);
    const std::string group = file.duplicate_group > 0 ? Number(static_cast<uint64_t>(file.duplicate_group)) : "";
    PutRow(out, Row{"file", index, file.dos_name, file.host_path, facts ? facts->type : "",
                    facts ? Number(facts->size) : "",
                    facts ? Number(facts->allocated) : "", facts ? facts->write : "", facts ? facts->access : "",
                    facts ? facts->creation : "", group, "", "", "", ""});
    for (const Occurrence& o : file.occurrences) {
      PutRow(out, Row{"occurrence", index, file.dos_name, file.host_path, "", "", "", "", "", "", group,
                      Number(static_cast<uint64_t>(o.string_number)), Number(o.line), Number(o.offset),
                      o.found_line ? o.found_line->text : ""});
    }
  });
  std::fflush(out);
}

}  // namespace vyx
