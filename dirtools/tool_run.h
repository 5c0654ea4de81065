// What the three directory tools share around their walks: the check of
// the directory a tool is started on, the start of a tool's thread, and the
// beginning and end of its run on the main window and in the report.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "search/search_driver.h"

namespace vyx {

class SearchSession;
struct ToolActivity;

// The directory a tool works on.
struct ToolDirectory {
  char letter = 0;    // its drive
  std::string host;   // host path (no trailing "/" except the root "/")
  std::string shown;  // DOS form in the case on disk ("C:\Work\src"; a drive root keeps its "\")
};

// The Run command's check of a typed directory: it must not be empty, it
// is made the current directory of its drive, and it must not lead out of
// its drive through a symbolic link. Otherwise the reason is shown and
// nullopt returned.
std::optional<ToolDirectory> CheckToolDirectory(std::string_view typed);

// The text of a subdirectory `name` of the directory shown as `directory`:
// one backslash between them, control characters of the name as "?".
std::string SubdirectoryText(std::string_view directory, std::string_view name);

// The same in place: text becomes the text of its subdirectory `name`.
void AppendSubdirectoryText(std::string& text, std::string_view name);

// Starts a tool's work in session.search_thread: refused (a beep) while a
// search or tool runs; otherwise every stop request is cleared, iSearchState
// becomes 1 and body runs in the thread. When the thread cannot start,
// iSearchState goes back to 0 and failure_format (with the code as %i) is
// shown.
StartResult StartToolThread(SearchSession& session, const char* failure_format, std::function<void()> body);

// The beginning of a tool's run: the counters zeroed and labelled, the
// busy state, the no-edit flag, a new report head, and the results folder
// when the folder box is on and with_folder.
void BeginToolRun(SearchSession& session, ToolActivity& tools, std::string_view first_label,
                  std::string_view second_label, bool with_folder);

// The end of a tool's run: the report end (which returns the controls to
// idle and finishes the results folder), the command maker's and list
// printer's buttons disabled when asked, and the kind of the list entries
// published for the command maker.
void EndToolRun(SearchSession& session, const char* entry_kind, bool disable_list_buttons);

}  // namespace vyx
