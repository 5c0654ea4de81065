/*
 * Prepares and frames the runs of the directory tools. A typed directory is checked and turned
 * into a drive letter, a host path and a shown text, or refused with an error box. A tool's work
 * then goes to the session's one search thread, with iSearchState keeping a second run out.
 * BeginToolRun resets counters and view and opens the report; EndToolRun closes it. Neither sets
 * iSearchState back to 0, so the work itself has to.
 */
#include "dirtools/tool_run.h"

#include <system_error>
#include <thread>

#include "maintenance/directory_checks.h"
#include "platform/ascii_upper.h"
#include "platform/current_dir.h"
#include "platform/paths.h"
#include "records/tool_activity.h"
#include "results/search_report.h"
#include "search/search_session.h"
#include "search/shown_directory.h"
#include "search/shown_name.h"
#include "settings/common_routines.h"

namespace vyx {

std::optional<ToolDirectory> CheckToolDirectory(std::string_view typed) {
  // An empty field would name the current directory, which the user cannot
  // see here: a tool runs only on a directory that was typed.
  if (typed.find_first_not_of(' ') == std::string_view::npos) {
    ErrorBox("Please give a directory (with its drive).");
    return std::nullopt;
  }
  const std::string normalized = NormalizePath(typed);
  const std::optional<std::string> full = FullDosPath(normalized);
  const APIRET rc = full ? SetCurrentDirectory(*full) : ERROR_INVALID_DRIVE;
  if (rc != NO_ERROR) {
    ErrorBox(ChangeDirMessage(rc, normalized));
    return std::nullopt;
  }
  // Reading *full is valid from here on: without a value, rc was ERROR_INVALID_DRIVE and the
  // function has returned.
  if (!StaysOnItsDrive(*full)) {
    ErrorBoxFormat("Path %s leads out of drive %c: through a symbolic link. It is not used.", full->c_str(),
                   UpperAscii((*full)[0]));
    return std::nullopt;
  }
  const std::optional<std::string> host = DosToHost(*full);
  if (!host) {
    ErrorBox(ChangeDirMessage(ERROR_INVALID_DRIVE, *full));
    return std::nullopt;
  }
  ToolDirectory dir;
  dir.letter = UpperAscii((*full)[0]);
  dir.host = *host;
  while (dir.host.size() > 1 && dir.host.back() == '/') dir.host.pop_back();
  dir.shown = ShownDosDirectory(dir.letter, dir.host);
  // A root such as "C:\" is three characters long and keeps its backslash; "C:\a\" becomes "C:\a".
  if (dir.shown.size() > 3 && dir.shown.back() == '\\') dir.shown.pop_back();
  return dir;
}

std::string SubdirectoryText(std::string_view directory, std::string_view name) {
  std::string text(directory);
  AppendSubdirectoryText(text, name);
  return text;
}

// Adds a backslash only where text does not end in one, so a name "a" below "C:\" gives "C:\a" and
// not "C:\\a".
void AppendSubdirectoryText(std::string& text, std::string_view name) {
  if (text.empty() || text.back() != '\\') text.push_back('\\');
  AppendShownName(text, name);
}

// failure_format must take exactly one int, the system's error code.
StartResult StartToolThread(SearchSession& s, const char* failure_format, std::function<void()> body) {
  SearchState& st = s.state;
  if (st.iSearchState == 1) {
    s.view().Beep(440, 100);
    return StartResult::AlreadyRunning;
  }
  if (s.search_thread.joinable()) s.search_thread.join();  // the previous run has ended
  st.stop.ClearAll();
  // Set before the thread exists: set afterwards, it could overwrite the 0 of a body that had
  // already finished, and later starts would be turned away as AlreadyRunning.
  st.iSearchState = 1;
  try {
    s.search_thread = std::jthread(std::move(body));
  } catch (const std::system_error& e) {
    st.iSearchState = 0;
    ErrorBoxFormat(failure_format, e.code().value());
    return StartResult::Refused;
  }
  return StartResult::Started;
}

void BeginToolRun(SearchSession& s, ToolActivity& tools, std::string_view first_label, std::string_view second_label,
                  bool with_folder) {
  SearchState& st = s.state;
  ResetSearchCounters(st);
  // What the last search left: a tool's report has no text search summary.
  st.iAllGlobal = 0;
  st.iSearchFilesGlobal = 0;
  s.output.SetLBReverseState(0);
  s.view().SetMainCounterLabels(first_label, second_label);
  s.view().RefreshCounters();
  s.view().SearchStarted();
  tools.iNoEdit = 1;
  StartReport(s);
  if (with_folder && st.iWpsFolder == 1 && s.create_results_folder) s.create_results_folder();
}

void EndToolRun(SearchSession& s, const char* entry_kind, bool disable_list_buttons) {
  EndReportSteps steps;
  steps.finish_results_folder = s.finish_results_folder;
  EndReport(s, steps);
  if (disable_list_buttons) s.view().DisableListOutputButtons();
  // Only the pointer is kept, so entry_kind must outlive the run, as a string constant does.
  s.state.pszCmdMakerText = entry_kind;
}

}  // namespace vyx
