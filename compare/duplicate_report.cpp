/*
 * Words the duplicate finder's messages around a search: a question before it, a mode line for the
 * report and closing statistics. With the duplicate mode off, the question is skipped and no line
 * is added. The statistics read counters that the listing raises, so they have to come after
 * ListDuplicates.
 */
#include "compare/duplicate_report.h"

#include <cstdint>
#include <string_view>

#include "platform/desktop_port.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

constexpr std::string_view kMessageTitle = "VYX V7.5c";

std::string Count(uint64_t n) { return UtMakeNumber(n, GroupSeparator()); }
const char* Plural(uint64_t n) { return n == 1 ? "" : "s"; }

}  // namespace

int DuplicateNotice(SearchSession& session) {
  const DuplicateState& d = session.duplicates;
  // 1 lets the search start without a question: the session's hook tests for exactly that value.
  if (d.on == 0) return 1;
  std::string text =
      "You are searching for duplicate files now. VYX V7.5c will search all files on the specified drives and sort "
      "them. This will take a while. ";
  if (d.same_contents == 1) text += "After this search files with same names and sizes will be compared against each other. ";
  return Desktop().Ask(kMessageTitle, text, Buttons::OkCancel, Look(BoxIcon::Warning)) == Answer::Ok ? 1 : 0;
}

void DuplicateModeLine(SearchSession& session) {
  const DuplicateState& d = session.duplicates;
  if (d.on == 0) return;
  if (d.same_size == 1) {
    session.output.InsertReportLine("Search for identical files. Respect file size.");
  } else if (d.same_contents == 1) {
    session.output.InsertReportLine("Search for identical files and compare them.");
  } else {
    session.output.InsertReportLine("Search for files with same names.");
  }
}

std::vector<std::string> DuplicateStatisticsLines(const SearchSession& session) {
  if (session.duplicates.on == 0) return {};
  const SearchState& st = session.state;
  const uint64_t same = st.ulSameFilesCnt;
  // The percentage divides by this total, hence its test for zero. Multiplying by 100 comes first,
  // as 199 / 200 alone would be 0 in integers; 19900 / 200 gives 99.
  const uint64_t total = st.ulTotalFilesCnt;
  // In integers: exact, where the floating quotient could fall just short of 100.
  const uint64_t percent = total == 0 ? 0 : same * 100 / total;
  std::vector<std::string> lines;
  lines.push_back(StringPrintf("  There are %s identical file%s among %s searched file%s. (%s %%)", Count(same).c_str(),
                               Plural(same), Count(total).c_str(), Plural(total), Count(percent).c_str()));
  // ListSection raises ulSameFilesCnt and one of these two counters for each file, so the two
  // lines split up the files listed with the path check on.
  if (session.duplicates.path_check == 1) {
    const uint64_t out = st.ulNotInPathFilesCnt;
    const uint64_t in = st.ulInPathFilesCnt;
    lines.push_back(StringPrintf("  %20s file%s are not in a search path.", Count(out).c_str(), Plural(out)));
    lines.push_back(StringPrintf("  %20s file%s are     in a search path.", Count(in).c_str(), Plural(in)));
  }
  return lines;
}

void DuplicateStatistics(SearchSession& session) {
  for (const std::string& line : DuplicateStatisticsLines(session)) session.output.InsertReportLine(line);
}

}  // namespace vyx
