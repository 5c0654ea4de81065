/*
 * Turns the flat output list back into files, strings, occurrences and duplicate groups by
 * recognising the text of its entries. Read sets the report header aside and passes the later
 * entries to Line, which opens a file, a group or an in-path section, or hands the entry to
 * Detail. At most one file is open at a time, in file_, and Flush gives it to the callback when a
 * later entry or the end of the list closes it. Detail relies on list order: occurrence lines
 * belong to the string line before them, display lines to the last occurrence.
 */
#include "cli/result_entries.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "results/entry_formats.h"
#include "results/line_window.h"
#include "results/output_list.h"

namespace vyx {
namespace {

// The in-path sections of a duplicate group (duplicate_listing.cpp).
constexpr std::string_view kInPathLead = "?? ";
constexpr std::string_view kNotInPathLead = "!! ";
constexpr std::string_view kOffsetLead = "at Offset (DEC/HEX):";

// The kind of a duplicate group's heading ("  Identical (size): ..."), or
// nullopt for any other line.
std::optional<std::string> GroupKind(std::string_view line) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kHeadings{{
      {"  Identical (name): ", "name"},
      {"  Identical (size): ", "size"},
      {"  Identical (contents): ", "contents"},
  }};
  for (const auto& [lead, kind] : kHeadings) {
    if (line.starts_with(lead)) return std::string(kind);
  }
  return std::nullopt;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A decimal number at the start of text after blanks; blanks alone are 0.
// Moves text past it; nullopt when something else stands there.
std::optional<uint64_t> TakeNumber(std::string_view& text) {
  text = SkipBlanks(text);
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only the blanks are consumed here, so the caller's next check meets whatever stands in place
  // of the digits. A value too large for 64 bits is the one case that ends in nullopt.
  if (ec == std::errc::invalid_argument) return 0;  // printed with precision 0: blanks only
  if (ec != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// A 3-wide column of the found-line display (blanks and digits).
std::optional<std::size_t> Column(std::string_view field) {
  field = SkipBlanks(field);
  std::size_t value = 0;
  if (field.empty()) return 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The digits must fill the rest of the field: "  7" gives 7, while "7 a" is rejected and with it
  // the whole display line.
  if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::pair<uint64_t, uint64_t>> ParseOccurrenceLine(std::string_view line) {
  if (!line.starts_with(kOccurrenceLead)) return std::nullopt;
  std::string_view rest = line.substr(kOccurrenceLead.size());
  const std::optional<uint64_t> number = TakeNumber(rest);
  if (!number) return std::nullopt;
  rest = SkipBlanks(rest);
  if (!rest.starts_with(kOffsetLead)) return std::nullopt;
  rest.remove_prefix(kOffsetLead.size());
  const std::optional<uint64_t> offset = TakeNumber(rest);
  if (!offset) return std::nullopt;
  return std::pair{*number, *offset};
}

std::optional<FoundLine> ParseDisplayLine(std::string_view line) {
  constexpr std::size_t kTextStart = 9;  // prefix (2), two columns (3 + 3), a blank
  if (line.size() < kTextStart || line[kTextStart - 1] != ' ') return std::nullopt;
  const std::string_view prefix = line.substr(0, 2);
  if (prefix != kFoundPrefix && prefix != kReplacedPrefix && prefix != kContextPrefix) return std::nullopt;
  const std::optional<std::size_t> start = Column(line.substr(2, 3));
  const std::optional<std::size_t> end = Column(line.substr(5, 3));
  if (!start || !end) return std::nullopt;
  FoundLine found;
  std::string_view text = line.substr(kTextStart);
  if (text.starts_with(kTruncatedMark)) {
    found.truncated = true;
    text.remove_prefix(kTruncatedMark.size());
  }
  found.text = std::string(text);
  // The columns count from the start of "=> " and the cut line's mark.
  const std::size_t lead = 3 + (found.truncated ? kTruncatedMark.size() : 0);
  // With columns 7 and 12 and no cut mark, lead is 3 and the match is bytes 4 to 9, "hello" in
  // "say hello". A start below lead, as from blank columns, leaves the empty match 0 to 0.
  if (*start >= lead) {
    found.match_start = std::min(*start - lead, text.size());
    // The line above keeps match_start within the text, so the lower bound of the clamp cannot
    // exceed the upper one.
    found.match_end = std::clamp(*end >= lead ? *end - lead : 0, found.match_start, text.size());
  }
  return found;
}

void ResultReader::Read(const OutputList& output, const std::function<void(const ResultFile&)>& on_file) {
  on_file_ = on_file;
  const std::size_t header = output.iListBoxIndex();
  std::size_t index = 0;
  output.ForEachEntry(0, [&](std::string_view text, std::string_view host_path) {
    if (index++ < header) {
      report_.emplace_back(text);
    } else {
      Line(text, host_path);
    }
  });
  // No entry follows the last file to close it, so it is handed over here.
  Flush();
}

void ResultReader::Line(std::string_view text, std::string_view host_path) {
  // Only file lines carry a host path. Testing it first keeps a file whose name looks like a
  // heading from being read as one.
  if (!host_path.empty()) {
    Flush();
    file_.emplace();
    file_->index = file_count_++;
    file_->dos_name = std::string(text);
    file_->host_path = std::string(host_path);
    current_string_ = 0;
    expect_replacement_ = false;
    if (context_.duplicates && !groups_.empty()) {
      file_->duplicate_group = groups_.back().number;
      file_->in_search_path = section_in_path_;
      groups_.back().files.push_back(file_->index);
    }
    return;
  }
  if (context_.duplicates) {
    if (std::optional<std::string> kind = GroupKind(text)) {
      // The previous file goes out before the new group is added, so during its callback groups()
      // still ends with that file's own group.
      Flush();
      const int number = static_cast<int>(groups_.size()) + 1;
      groups_.push_back(DuplicateGroup{number, std::move(*kind), std::string(text), {}});
      // The new group must not inherit the section of the one before; its files have no
      // in_search_path until a section line comes.
      section_in_path_.reset();
      return;
    }
    if (text.starts_with(kInPathLead) || text.starts_with(kNotInPathLead)) {
      Flush();
      section_in_path_ = text.starts_with(kInPathLead);
      return;
    }
  }
  // An empty item ends a file's entry.
  if (file_ && !text.empty()) {
    Detail(text);
    return;
  }
  // An empty entry is itself kept in other_, and so are the lines after it until the next file
  // line.
  Flush();
  other_.emplace_back(text);
}

void ResultReader::Detail(std::string_view text) {
  ResultFile& file = *file_;
  file.details.emplace_back(text);
  // The flag decides before any text is compared, so the line after such a string line is taken as
  // its replacement line whatever it says.
  if (expect_replacement_) {
    // The line right after a string line with a replacement.
    expect_replacement_ = false;
    file.strings.back().replacement_due = true;
    file.strings.back().replaced = !text.ends_with(kNotReplacedMark);
    return;
  }
  for (std::size_t k = 0; k < kTextStringCount; ++k) {
    // The whole line must equal the string's line. If two strings share the same line, the lower
    // slot gets it.
    if (context_.shown_text[k].empty() || text != context_.shown_text[k]) continue;
    current_string_ = static_cast<int>(k) + 1;
    file.strings.push_back(FoundString{current_string_, false, false});
    expect_replacement_ = context_.has_replacement[k];
    return;
  }
  if (const auto numbers = ParseOccurrenceLine(text)) {
    Occurrence occurrence;
    occurrence.string_number = current_string_;
    occurrence.line = numbers->first;
    occurrence.offset = numbers->second;
    file.occurrences.push_back(std::move(occurrence));
    return;
  }
  if (file.occurrences.empty()) return;
  std::optional<FoundLine> display = ParseDisplayLine(text);
  if (!display) return;
  Occurrence& occurrence = file.occurrences.back();
  // Whether found_line is already set tells the two kinds of context apart: "+ " a, "=>" b, "+ " c
  // gives a before and c after.
  if (text.starts_with(kFoundPrefix)) {
    occurrence.found_line = std::move(display);
  } else if (text.starts_with(kReplacedPrefix)) {
    occurrence.replaced_line = std::move(display);
  } else {
    (occurrence.found_line ? occurrence.context_after : occurrence.context_before).push_back(std::move(display->text));
  }
}

void ResultReader::Flush() {
  if (!file_) return;
  if (on_file_) on_file_(*file_);
  // The callback's reference ends with this reset, so a callback must copy what it wants to keep.
  file_.reset();
}

}  // namespace vyx
