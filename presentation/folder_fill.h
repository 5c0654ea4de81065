// Filling a results folder from the output list after a search
// (FillWpsFolder_Proc): every entry that names a file or directory by its
// drive and keeps its host path beside it goes into a new folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "presentation/folder_settings.h"

namespace vyx {

class OutputList;
class ResultsFolder;
struct ToolActivity;

// How a fill ended.
enum class FillOutcome { Filled, NothingToFill, NotMade, Stopped, PartlyFilled };

// The whole fill in the calling thread, with its closing message: "No Files
// in Output of last Search" (no folder is made), "I can't open the search
// results folder.", "Filling search results folder with found objects
// stopped." (tools.folder_stop was set; the entry being added is
// finished), "Search results folder created, but N of M objects could not
// be put in it." or "Search results folder successfully created." (these
// three with the folder's NameNotice as a second line when it has one).
// The list is read once at the start; title as for ResultsFolder::Create.
FillOutcome FillResultsFolder(ResultsFolder& folder, ToolActivity& tools, const OutputList& list,
                       const FolderSettings& settings, std::string_view runtime_start, std::string_view title = {});

// The Fill command: sets folder_filling, clears folder_stop and runs
// FillResultsFolder in folder.fill_thread; when it is done both flags are
// cleared and on_end runs in that thread. When the thread cannot start,
// both flags are cleared, "Can't start thread FillWpsFolder_Proc.
// Returnncode is %i" is shown and false returned.
bool StartFillFolder(ResultsFolder& folder, ToolActivity& tools, const OutputList& list, FolderSettings settings,
                     std::string runtime_start, std::string title, std::function<void()> on_end);

}  // namespace vyx
