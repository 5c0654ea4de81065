/*
 * Opens and closes the report around a search. StartReport empties the list and writes the header,
 * whose last line is the bare kRuntimeEnd text. EndReport later puts the summary table below that
 * header and replaces the bare line with one that carries the end time, finding it by its text and
 * not by its position.
 */
#include "results/search_report.h"

#include <optional>
#include <string_view>

#include "results/node_list.h"
#include "results/search_run.h"
#include "settings/national_dates.h"

namespace vyx {
namespace {

constexpr std::string_view kReportTitle = "+++  VYX V7.5c Search Report        +++";
constexpr std::string_view kRuntimeStart = "Runtime Start: ";
constexpr std::string_view kRuntimeEnd = "Runtime End:   ";
// Must equal the number of lines StartReport inserts, since the summary table goes in at this
// index: with 3 it begins right below the "Runtime End:" line.
constexpr std::size_t kHeaderLines = 3;
constexpr std::size_t kStartLineIndex = 1;

std::string TimeStamp(const SearchRun& session) {
  return FormatTimeStamp(ReloadNationalSettings(), session.Now());
}

// Inserts the summary table right after the header, through a node list.
void InsertSummaryTable(SearchRun& session) {
  std::vector<std::string> lines;
  {
    // The lock covers only the reading of the counts and is released before the output list is
    // changed.
    SemLock lock(session.state.hCountSem);
    lines = SummaryTableLines(session);
  }
  NodeList table;
  if (!table.ok()) return;
  for (const std::string& line : lines) {
    // The table is completed in its own node list first, so a failure here leaves the report
    // without a table and not with half of one.
    if (AppendToList(table.end, line) == nullptr) return;
  }
  session.output.SetListBoxIndex(kHeaderLines);
  ListToReport(session.output, table.first, table.end);
}

void CompleteRuntimeEnd(SearchRun& session) {
  // Only the bare line equals kRuntimeEnd exactly. If the list no longer holds it, nothing is
  // written.
  const std::optional<std::size_t> index =
      session.output.FindLine([](std::string_view line) { return line == kRuntimeEnd; });
  if (!index) return;
  session.output.SetLine(*index, std::string(kRuntimeEnd) + TimeStamp(session));
}

}  // namespace

void StartReport(SearchRun& session) {
  OutputList& out = session.output;
  out.Clear();
  out.InsertReportLine(kReportTitle);
  out.InsertReportLine(std::string(kRuntimeStart) + TimeStamp(session));
  out.InsertReportLine(kRuntimeEnd);
  out.Select(0);
}

void EndReport(SearchRun& session, const EndReportSteps& steps) {
  SearchState& state = session.state;
  if (steps.finish_results_folder) steps.finish_results_folder();
  if (state.iAllGlobal != 0 || state.iSearchFilesGlobal != 0) InsertSummaryTable(session);
  if (steps.duplicate_statistics) steps.duplicate_statistics();
  // Must come after InsertSummaryTable, which takes the labels of its rows from these path texts.
  if (state.iEnv == 1) {
    SemLock lock(state.hCountSem);
    session.counts.FreePathTexts();
  }
  CompleteRuntimeEnd(session);
  state.pszCmdMakerText = kCmdMakerFiles;
  // The state is already 0 when the view is told, so a view that reads it sees the search as
  // ended.
  state.iSearchState = 0;
  session.view().SearchEnded();
}

std::string RuntimeStartText(const SearchRun& session) {
  const std::optional<std::size_t> index = session.output.FindLine(
      [](std::string_view line) { return line.find(kRuntimeStart) != std::string_view::npos; });
  if (!index) return session.output.Line(kStartLineIndex).value_or(std::string());
  std::string line = session.output.Line(*index).value_or(std::string());
  const std::size_t at = line.find(kRuntimeStart);  // the line may have changed since
  return at == std::string::npos ? line : line.substr(at);
}

}  // namespace vyx
