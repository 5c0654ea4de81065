// The search driver: turns the Search command into one complete search in
// a worker thread — checks the request, prepares the shared state and the
// report, loops over the selected drives or the directories of an
// environment variable, runs the end-of-search outputs and the option
// summary, and ends the report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyx {

class SearchSession;
struct DriveSelection;
struct SearchContext;

// What StartSearch did.
enum class StartResult { Started, AlreadyRunning, Refused };

// The Search command. A search already running only beeps; a request that
// must not run shows its messages and is refused; otherwise the state is
// reset and RunSearch starts in session.search_thread.
StartResult StartSearch(SearchSession& session);

// Waits until the search thread has ended.
void WaitForSearch(SearchSession& session);

// 1 when the search must not start (messages shown), else 0. In
// environment mode there is nothing to check.
int CheckSearchRequest(SearchSession& session);

// The whole run, in the calling thread.
void RunSearch(SearchSession& session);

// The lines that name where the search looks, for the report: pathText
// ("Root!" when empty), or each of the selection's own start directories
// in DOS form ("C:\srv\data").
std::vector<std::string> SearchedPathTexts(const DriveSelection& selection, std::string_view pathText);

// The drive loop over the selected drives, in list order (or over the
// selection's own start directories). A drive or start directory that
// cannot be entered counts in state.ulRootsNotEntered.
void SearchDrives(SearchSession& session, std::string_view pathText, SearchContext& context);

// One drive ("X:"), or one environment path element (driveText "X:" or
// "?:", pathText its directory).
void SearchDriveOrPath(SearchSession& session, std::string_view driveText, std::string_view pathText,
                       SearchContext& context);

}  // namespace vyx
