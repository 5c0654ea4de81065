// The desktop results folder: a real directory (under the desktop directory
// by default) into which found files and directories are put as symbolic
// links to them ("shadows") or as copies that keep mode and times. While a
// folder is being filled its write permission is taken away, so that its
// entries cannot be removed meanwhile (each entry is added in a short
// window of its own); finishing gives it back. An entry name that is taken
// gets a clash suffix (ClashName) instead of replacing what is there.
//
// A folder made here carries the program's mark (folder_mark.h), which
// lists the links and copies put into it. Only a marked folder is replaced
// (its listed entries go, nothing else) or added to; any other directory,
// file or link of the folder's name is left as it is and the folder gets
// the next free name (FolderClashName). Every member is safe to call from
// any thread.
#pragma once

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/unique_fd.h"
#include "presentation/folder_mark.h"
#include "presentation/folder_settings.h"

namespace vyx {

class Profile;
class SearchSession;
struct ToolActivity;

class ResultsFolder {
 public:
  // tools must outlive the folder (its folder_open flag follows the folder).
  explicit ResultsFolder(ToolActivity& tools) : tools_(tools) {}
  // Waits for a fill that still runs, then finishes an open folder.
  ~ResultsFolder();
  ResultsFolder(const ResultsFolder&) = delete;
  ResultsFolder& operator=(const ResultsFolder&) = delete;

  // What shows a folder when it has been made (the desktop's file manager
  // in the program); without one a folder is made and not shown.
  void SetOpener(std::function<void(const std::string& host_directory)> opener);

  // CreateResultsFolder: finishes a folder still open, then makes the folder
  // `title` (or FolderTitle of the behaviour when title is empty) in the
  // settings' location: a new or replaced folder for 28006 and 28008 (a
  // marked folder of that name loses the entries its mark lists), the
  // marked folder kept and added to for 28007. What has the name and is no
  // marked folder of this user stays, and the folder takes the first free
  // or marked name of "name (2)", "name (3)", ... (NameNotice says so). A
  // location that does not exist yet is made (one level). The folder is
  // then protected and shown. False when it cannot be made.
  bool Create(const FolderSettings& settings, std::string_view runtime_start, std::string_view title = {});

  // After Create: when the title's name was taken by something the program
  // did not make, the line that says which name the folder got instead;
  // else empty.
  std::string NameNotice() const;

  // AddToResultsFolder for one item, whatever the folder box says: a link to
  // host_path (an absolute path: the item itself, never a path read back
  // from its shown name), or with copies a copy of it when it is a regular
  // file (a directory or special file gets a link: copying a tree for each
  // of its directories would multiply it). An equal link already there
  // counts as added. False when no folder is open or it failed.
  bool Add(std::string_view host_path);

  // FinishResultsFolder: gives the folder its write permission back; does
  // nothing when no folder is open.
  void Finish();

  bool IsOpen() const;
  // True while the Fill command fills a folder (searches and tools then
  // leave the folder alone).
  bool Filling() const;
  std::string Title() const;          // szFolderTitle of the folder made last
  std::string HostDirectory() const;  // that folder (hFolder); empty before the first

  // The thread that fills a folder from the output list (folder_fill.h).
  std::jthread fill_thread;

 private:
  bool AddLink(const std::string& name, const std::string& target);
  bool AddCopy(const std::string& name, const std::string& source);

  ToolActivity& tools_;
  mutable std::mutex mutex_;
  std::function<void(const std::string&)> opener_;
  UniqueFd fd_;                     // the open folder
  std::optional<FolderMark> mark_;  // its mark, which lists what is put in
  std::string name_notice_;         // NameNotice
  mode_t mode_ = 0;                 // its permissions when complete
  int32_t objects_ = kObjectShadows;
  std::string host_directory_;
  std::string title_;
};

// Lets the session's searches and directory tools make the folder at their
// start (when the folder box is on) and finish it at their end, with the
// profile's settings read at each start; while the Fill command fills a
// folder they leave it alone. folder and profile must outlive the
// session's runs.
void InstallResultsFolder(SearchSession& session, ResultsFolder& folder, const Profile& profile);

}  // namespace vyx
