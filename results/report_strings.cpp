#include "results/report_strings.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "results/search_run.h"

namespace vyx {
namespace {

constexpr std::string_view kShownIndent = "     ";
constexpr std::string_view kCutMark = " ... ";
constexpr std::size_t kShownKeep = 40;        // characters kept of a cut text
constexpr std::size_t kString1CutAbove = 43;  // string 1's text is cut past this length
constexpr std::size_t kCutAbove = 50;         // other texts and replacements are cut past this length
constexpr std::size_t kLongStringFrom = 50;   // string 1 this long is listed as a block
constexpr std::size_t kLongStringLine = 50;   // characters per line of that block

// A shown text is one line: carriage returns and line feeds become blanks.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

// text, or its first 40 characters and " ... " when it is longer than limit.
std::string CutLonger(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::string cut(text.substr(0, kShownKeep));
  cut += kCutMark;
  return cut;
}

std::string ShownText(std::size_t slot, std::string_view text) {
  if (slot == 0 && text.size() > kString1CutAbove) {
    return std::string(kShownIndent) + OneLine(CutLonger(text, kString1CutAbove));
  }
  const std::string number = "  " + std::to_string(slot + 1) + ": ";
  return number + OneLine(slot == 0 ? std::string(text) : CutLonger(text, kCutAbove));
}

const char* YesNo(int32_t flag) { return flag == 1 ? "YES" : "NO"; }

void InsertLongString1(SearchRun& session) {
  const TextSearch& ts = session.state.text_search;
  const std::string copy = OneLine(ts.string1_copy.empty() ? ts.text[0] : ts.string1_copy);
  session.output.InsertReportLine("Long Searchstring 1 supplied:");
  for (std::size_t at = 0; at < copy.size(); at += kLongStringLine) {
    session.output.InsertReportLine("  " + copy.substr(at, kLongStringLine));
  }
  session.output.InsertReportLine(" ");
}

}  // namespace

bool ReportStringInUse(const SearchRun& session, std::size_t slot) {
  const int32_t bound = session.state.iTxtSrchUpBound;
  return slot < kTextStringCount && static_cast<int64_t>(slot) < bound &&
         session.state.text_search.in_use[slot] == 1;
}

void PrepareShownTexts(SearchRun& session) {
  TextSearch& ts = session.state.text_search;
  ts.string1_copy = ts.text[0];
  for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
    ts.shown_text[slot].clear();
    ts.shown_replacement[slot].clear();
    if (!ReportStringInUse(session, slot)) continue;
    ts.shown_text[slot] = ShownText(slot, ts.text[slot]);
    const std::string_view replacement = ts.replace[slot] == 1 ? ts.replacement[slot] : std::string_view();
    ts.shown_replacement[slot] = std::string(kShownIndent) + OneLine(CutLonger(replacement, kCutAbove));
  }
}

std::string StringOptionsLine(const TextSearch& ts, std::size_t slot) {
  std::string line = "Case Sensitive? ";
  line += YesNo(ts.case_sensitive[slot]);
  line += " Word? ";
  line += YesNo(ts.word[slot]);
  line += " All? ";
  line += YesNo(ts.all[slot]);
  line += " Spez? ";
  line += YesNo(ts.special[slot]);
  line += " Hex? ";
  line += YesNo(ts.hex[slot]);
  // A special string that is a regular expression says so; the pattern
  // language stays the line it always was.
  if (ts.IsRegex(slot)) line += ts.regex_utf8 == 1 ? " Regex? YES (PCRE2, UTF-8)" : " Regex? YES (PCRE2)";
  return line;
}

void TextStringLines(SearchRun& session) {
  if (session.state.iSearchFilesGlobal != 1) return;
  const TextSearch& ts = session.state.text_search;
  OutputList& out = session.output;

  std::vector<std::size_t> used;
  for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
    if (ReportStringInUse(session, slot)) used.push_back(slot);
  }

  out.InsertReportLine("Text string condition satisfied to be true:");
  // Each piece names a string and the operator that joins the next string
  // in use to it (that string's own operator); the last piece ends blank.
  std::string condition;
  for (std::size_t k = 0; k < used.size(); ++k) {
    const std::size_t slot = used[k];
    std::string_view join;
    if (k + 1 < used.size()) join = ts.join_operator[used[k + 1]] == kJoinAnd ? "AND" : "OR";
    condition += "  ";
    condition += ts.negate[slot] == 1 ? "NOT" : "";
    condition += " String " + std::to_string(slot + 1) + " ";
    condition += join;
  }
  out.InsertReportLine(condition);
  out.InsertReportLine(used.size() > 1 ? "Text Strings within a File are:" : "Text String within a File is:");

  for (const std::size_t slot : used) {
    if (slot == 0 && ts.text[0].size() >= kLongStringFrom) {
      InsertLongString1(session);
    } else {
      out.InsertReportLine("String     " + ts.shown_text[slot]);
      out.InsertReportLine("change to: " + ts.shown_replacement[slot]);
    }
    out.InsertReportLine(StringOptionsLine(ts, slot));
  }
}

}  // namespace vyx
