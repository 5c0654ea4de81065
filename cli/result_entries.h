// The output list of a finished search read back as structured results, for
// the machine-readable outputs (--format json|csv): each file line with
// the exact host path kept beside it and its detail lines, the occurrences
// of a text search, the groups of the duplicate finder, and the lines that
// belong to no file. The text stays as the output list holds it (bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/text_search.h"

namespace vyx {

class OutputList;

// The found-line display of one occurrence ("=>", "+ ", "<=" lines).
struct FoundLine {
  std::string text;           // the line's text (bytes), without prefix and columns
  std::size_t match_start = 0;  // where the found text begins in text (bytes)
  std::size_t match_end = 0;    // and where it ends
  bool truncated = false;       // the line was too long and is shown cut
};

struct Occurrence {
  int string_number = 0;  // 1-5; 0 when no string line came before it
  uint64_t line = 0;      // line number, from 1
  uint64_t offset = 0;    // byte offset in the file
  std::optional<FoundLine> found_line;    // with the found-line display on
  std::vector<std::string> context_before;  // context lines before and after it
  std::vector<std::string> context_after;
  std::optional<FoundLine> replaced_line;  // the line after a written replacement
};

// A string found in the file and its replacement, as the file's lines say.
struct FoundString {
  int string_number = 0;
  bool replacement_due = false;  // the string has a replacement
  bool replaced = false;         // and the file was written with it
};

struct ResultFile {
  std::size_t index = 0;       // position among the files, from 0
  std::string dos_name;        // the file line as shown
  std::string host_path;       // the file itself
  std::vector<std::string> details;  // every line listed below the file line
  std::vector<FoundString> strings;
  std::vector<Occurrence> occurrences;
  int duplicate_group = 0;               // 1-based group of the duplicate finder; 0 none
  std::optional<bool> in_search_path;    // duplicate finder with --in-path
};

struct DuplicateGroup {
  int number = 0;                    // from 1, in list order
  std::string kind;                  // "name", "size" or "contents"
  std::string heading;               // the group's heading line
  std::vector<std::size_t> files;    // indexes of its files
};

// What the reader must know of the search: the string lines it wrote.
struct ResultContext {
  PerString<std::string> shown_text;  // a string's line; empty for a string not in use
  PerString<bool> has_replacement{};  // a replacement line follows the string line
  bool duplicates = false;            // the list holds duplicate groups
};

class ResultReader {
 public:
  explicit ResultReader(ResultContext context) : context_(std::move(context)) {}

  // Reads the whole list: the report header (the lines above its
  // iListBoxIndex), then the results. on_file is called once per file, in
  // list order, when its detail lines are complete.
  void Read(const OutputList& output, const std::function<void(const ResultFile&)>& on_file);

  const std::vector<std::string>& report_lines() const { return report_; }
  const std::vector<DuplicateGroup>& groups() const { return groups_; }
  const std::vector<std::string>& other_lines() const { return other_; }  // lines of no file
  std::size_t file_count() const { return file_count_; }

 private:
  void Line(std::string_view text, std::string_view host_path);
  void Detail(std::string_view text);
  void Flush();

  ResultContext context_;
  std::function<void(const ResultFile&)> on_file_;
  std::vector<std::string> report_;
  std::vector<DuplicateGroup> groups_;
  std::vector<std::string> other_;
  std::optional<ResultFile> file_;
  std::size_t file_count_ = 0;
  int current_string_ = 0;
  bool expect_replacement_ = false;
  std::optional<bool> section_in_path_;  // the in-path section of the current group
};

// The occurrence line's numbers ("Line: %4lu  at Offset (DEC/HEX): ..."),
// or nullopt for any other line. Blank numbers are 0.
std::optional<std::pair<uint64_t, uint64_t>> ParseOccurrenceLine(std::string_view line);

// A found-line display line ("=>", "<=" or "+ ", two 3-wide columns, a
// blank, the text), or nullopt for any other line.
std::optional<FoundLine> ParseDisplayLine(std::string_view line);

}  // namespace vyx
