// What a running search shows besides its output lines: the current drive,
// the search mask, the counters and the state of the controls. The main
// window implements it by queued calls into its own thread; the console
// front end and the tests ignore most of it. Every hook may be called from
// a worker thread and must not block it for long.
#pragma once

#include <string_view>

namespace vyx {

struct FileJob;

enum class CountersLook { Running, Idle };

class SearchView {
 public:
  virtual ~SearchView() = default;

  // "X:" of the drive or path being searched.
  virtual void ShowCurrentDrive(std::string_view) {}
  // The first state line: the search mask of the directory being listed
  // (file search only), or the file a listing works on.
  virtual void ShowSearchMask(std::string_view) {}
  // The second state line: the other file of a comparison, or what a
  // listing does ("Freeing linked list..."); empty clears it.
  virtual void ShowSecondState(std::string_view) {}
  // Labels of the third and fourth counter ("Matched:"/"Done:", "Total:"/"Same:" …).
  virtual void SetCounterLabels(std::string_view, std::string_view) {}
  // Labels of the first and second counter ("Files:"/"Found:", and what
  // the directory tools count: "Files:"/"Dirs :" …).
  virtual void SetMainCounterLabels(std::string_view, std::string_view) {}
  // The counters' running or idle colours.
  virtual void SetCountersLook(CountersLook) {}
  // Re-read the counters of the search state and show them.
  virtual void RefreshCounters() {}
  // The request controls go busy (search started) or back to idle (search ended).
  virtual void SearchStarted() {}
  virtual void SearchEnded() {}
  // A directory tool's list is not for the command maker's and the list
  // printer's buttons: they go disabled (after SearchEnded).
  virtual void DisableListOutputButtons() {}
  // True while the details view is open (found files then carry their sizes).
  virtual bool DetailsViewOpen() const { return false; }
  // A found file for the details view and the desktop results folder.
  virtual void AddFoundFile(const FileJob&) {}
  // dos_name: the line shown; host_path: the file itself.
  virtual void AddToResultsFolder(std::string_view /*dos_name*/, std::string_view /*host_path*/) {}
  // A short tone (the GUI beeps; elsewhere nothing).
  virtual void Beep(unsigned /*hz*/, unsigned /*ms*/) {}
};

}  // namespace vyx
