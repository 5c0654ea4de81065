/*
 * Collects host paths from the output list, makes a folder, adds the paths one by one and ends
 * with one message and an outcome. StartFillFolder does this in the folder's own thread, where
 * folder_filling tells that a fill runs and folder_stop is read before each entry to end it early.
 * That thread holds references to folder, tools and list, so all three must outlive it.
 */
#include "presentation/folder_fill.h"

#include <string>
#include <system_error>
#include <vector>

#include "presentation/results_folder.h"
#include "records/tool_activity.h"
#include "results/output_list.h"
#include "settings/common_routines.h"

namespace vyx {

FillOutcome FillResultsFolder(ResultsFolder& folder, ToolActivity& tools, const OutputList& list,
                              const FolderSettings& settings, std::string_view runtime_start, std::string_view title) {
  // The host paths are taken first, so that the list is not held while
  // files are copied.
  std::vector<std::string> items;
  list.ForEachEntry(0, [&items](std::string_view text, std::string_view host_path) {
    // A drive letter and ":" must begin the line, as in "C:\A.TXT"; other lines of the output are
    // passed over even if they have a host path.
    if (text.size() >= 2 && text[1] == ':' && !host_path.empty()) items.emplace_back(host_path);
  });
  if (items.empty()) {
    ErrorBox("No Files in Output of last Search");
    return FillOutcome::NothingToFill;
  }
  if (!folder.Create(settings, runtime_start, title)) {
    ErrorBox("I can't open the search results folder.");
    return FillOutcome::NotMade;
  }
  bool stopped = false;
  std::size_t left_out = 0;
  for (const std::string& item : items) {
    // Asked before each entry: a stop that comes during the last one finds nothing left to skip,
    // and the fill still ends as Filled or PartlyFilled.
    if (tools.folder_stop) {
      stopped = true;
      break;
    }
    if (!folder.Add(item)) ++left_out;  // passed over, and told at the end
  }
  std::string message = stopped    ? "Filling search results folder with found objects stopped."
                        : left_out ? "Search results folder created, but " + std::to_string(left_out) + " of " +
                                         std::to_string(items.size()) + " objects could not be put in it."
                                   : "Search results folder successfully created.";
  if (const std::string notice = folder.NameNotice(); !notice.empty()) message += "\n" + notice;
  ErrorBox(message);
  // Reached only after Create succeeded; the two early returns leave without it.
  folder.Finish();
  return stopped ? FillOutcome::Stopped : left_out ? FillOutcome::PartlyFilled : FillOutcome::Filled;
}

bool StartFillFolder(ResultsFolder& folder, ToolActivity& tools, const OutputList& list, FolderSettings settings,
                     std::string runtime_start, std::string title, std::function<void()> on_end) {
  // Joined before the flags are set, because the last fill clears both at its end and would
  // otherwise undo them. on_end runs in that same thread, so it cannot start the next fill itself.
  if (folder.fill_thread.joinable()) folder.fill_thread.join();  // the last fill has ended
  // Set before the thread exists; set afterwards, it could overwrite the clearing done by a very
  // short fill and stay on.
  tools.folder_filling = true;
  tools.folder_stop = false;
  try {
    folder.fill_thread = std::jthread([&folder, &tools, &list, settings = std::move(settings),
                                       runtime_start = std::move(runtime_start), title = std::move(title),
                                       on_end = std::move(on_end)] {
      FillResultsFolder(folder, tools, list, settings, runtime_start, title);
      tools.folder_stop = false;
      tools.folder_filling = false;
      if (on_end) on_end();
    });
  } catch (const std::system_error& e) {
    tools.folder_filling = false;
    tools.folder_stop = false;
    ErrorBoxFormat("Can't start thread FillWpsFolder_Proc. Returnncode is %i", e.code().value());
    return false;
  }
  return true;
}

}  // namespace vyx
