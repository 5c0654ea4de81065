/*
 * Words the file criteria of a search as report lines. Each of the four public functions reads its
 * settings from session.state, leaves them unchanged and passes finished lines to session.output,
 * so the order in which they are called decides the order of the sections. The small text helpers
 * turn setting codes into words or signs, and a code they do not list gets the text of their
 * default branch.
 */
#include "results/report_criteria.h"

#include <string>
#include <string_view>

#include "results/search_run.h"

namespace vyx {
namespace {

// Every value other than the two requirements reads "Y/N", meaning that the attribute does not
// matter.
std::string_view AttributeText(int32_t requirement) {
  switch (requirement) {
    case kAttrMustBeSet: return "YES";
    case kAttrMustBeClear: return "NO";
    default: return "Y/N";
  }
}

std::string_view SizeRelationText(int32_t relation) {
  switch (relation) {
    case kSizeEqual: return "=";
    case kSizeLessThan: return "<";
    default: return ">";
  }
}

// kDateBetween has no case and would come out as ">", so the caller must handle a date range
// before asking for a sign.
std::string_view DateRelationText(int32_t relation) {
  switch (relation) {
    case kDateOn: return "=";
    case kDateBefore: return "<";
    default: return ">";
  }
}

std::string_view DateKindLabel(int32_t kind) {
  switch (kind) {
    case kDateLastAccess: return "  Last Access:";
    case kDateCreation: return "  Creation:";
    default: return "  Last Write:";
  }
}

// The word goes between four and two blanks, so *.txt is listed as "      *.txt" in a normal
// search and as "    Not  *.txt" in an exclusive one. Empty patterns add no line, which lets
// callers pass unused ones.
void InsertPattern(SearchRun& session, std::string_view pattern) {
  if (pattern.empty()) return;
  std::string line = "    ";
  line += session.state.iExclusiveSearch == 1 ? "Not" : "";
  line += "  ";
  line += pattern;
  session.output.InsertReportLine(line);
}

}  // namespace

void PatternLines(SearchRun& session) {
  const SearchState& state = session.state;
  const bool further = state.patterns.active == 1;
  // The wording follows patterns.active alone, so the plural heading can stand above a single
  // pattern when the further ones are empty.
  session.output.InsertReportLine(further ? "Matching Dos-Patterns:" : "Matching Dos-Pattern:");
  InsertPattern(session, state.suchpattern);
  if (further) {
    for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) InsertPattern(session, state.patterns.Pattern(n));
  }
  if (state.size_date.only_8_3 == 1) {
    session.output.InsertReportLine("Search Filenames NOT matching DOS 8.3 Naming Convention");
  }
}

void CriteriaLine(SearchRun& session) {
  const SearchState& state = session.state;
  std::string line;
  // The separator is written before a part and only when something precedes it, so attributes and
  // date without size give "Attributes ON / Date ON" with no stray slash.
  const auto add = [&line](std::string_view part) {
    if (!line.empty()) line += " / ";
    line += part;
  };
  if (state.attributes.on == 1) add("Attributes ON");
  if (state.size_date.size_on == 1) add("Size ON");
  if (state.size_date.date_on == 1) add("Date ON");
  if (line.empty()) return;
  session.output.InsertReportLine("Criterias: " + line);
}

void AttributeSizeDateLines(SearchRun& session) {
  const AttributeCriteria& attr = session.state.attributes;
  const SizeDateCriteria& sd = session.state.size_date;
  OutputList& out = session.output;

  if (attr.on == 1) {
    std::string line = "Read Only  ";
    line += AttributeText(attr.read_only);
    line += "  Hidden  ";
    line += AttributeText(attr.hidden);
    line += "  System  ";
    line += AttributeText(attr.system);
    line += "  Archive  ";
    line += AttributeText(attr.archive);
    out.InsertReportLine(line);
  }
  if (sd.size_on == 1) {
    std::string line = "  Size:        ";
    line += SizeRelationText(sd.size_relation);
    line += " " + std::to_string(sd.size_value) + " Bytes";
    out.InsertReportLine(line);
  }
  if (sd.date_on == 1) {
    std::string line(DateKindLabel(sd.date_kind));
    // A range needs both dates and two signs, as in "  Last Write:  >= first <= second". Every
    // other relation uses the first date alone, as in "  Last Write:  < first".
    if (sd.date_relation == kDateBetween) {
      line += "  >= ";
      line += sd.first_date_text.str();
      line += " <= ";
      line += sd.second_date_text.str();
    } else {
      line += "  ";
      line += DateRelationText(sd.date_relation);
      line += " ";
      line += sd.first_date_text.str();
    }
    out.InsertReportLine(line);
  }
}

void ExtremeLines(SearchRun& session) {
  const ExtremeFiles& ex = session.state.extremes;
  if (ex.on != 1) return;
  const std::string n = std::to_string(ex.count);
  // The four choices do not exclude each other: a count of 5 with smallest and newest set gives
  // two lines, both naming 5.
  if (ex.smallest) session.output.InsertReportLine("Search the " + n + " smallest files");
  if (ex.largest) session.output.InsertReportLine("Search the " + n + " largest files");
  if (ex.oldest) session.output.InsertReportLine("Search the " + n + " oldest files");
  if (ex.newest) session.output.InsertReportLine("Search the " + n + " most recent files");
}

}  // namespace vyx
