// Everything one search touches, owned by the program (the main window or
// the console front end) for its whole run: the data of the run (results/
// search_run.h) and the steps the driver calls that other tools install
// (the text-search workers, the comparison modes, the replacement
// confirmation, the results folder, the directory search), with the thread
// that runs the search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

#include "platform/counter_wait.h"
#include "records/search_context.h"
#include "results/search_run.h"
#include "text/file_matcher.h"

namespace vyx {

// The text matcher the workers hand each loaded file to: the whole file in a
// buffer (contents) or piece by piece (stream). Left empty, the workers use
// the text matcher (text/file_matcher.h); the worker tests set a stand-in.
struct FileMatcher {
  std::function<void(FileJob&, std::span<char> buffer, std::size_t size)> contents;
  std::function<void(FileJob&, FileReader&, uint64_t file_size)> stream;
};

class SearchSession : public SearchRun {
 public:
  SearchSession() = default;
  SearchSession(const SearchSession&) = delete;
  SearchSession& operator=(const SearchSession&) = delete;

  // Where a matched file goes when text strings are active (the text-search
  // workers take it over), and where it goes in the duplicate and N-extreme
  // modes (the comparison list). A text search installs its worker pool as
  // start_file_job for the time of the walk unless one is set already.
  std::function<void(std::unique_ptr<FileJob>)> start_file_job;
  // Where the filter takes the record of a matched file from: the worker
  // pool recycles the records of searched files (empty: a new record).
  std::function<std::unique_ptr<FileJob>()> new_file_job;
  // Hands the files gathered by start_file_job to the workers: called by
  // the walk after each directory's files and before it waits for its root.
  std::function<void()> flush_file_jobs;
  std::function<void(FileJob&)> add_to_comparison_lists;
  FileMatcher matcher;
  // Steps of other tools the driver calls when they are present: the
  // replacement confirmation (false refuses the search), the duplicate
  // finder's option line, and the duplicate / N-extreme listings at the end.
  std::function<bool()> confirm_replacement_run;
  std::function<void()> duplicate_mode_line;
  std::function<void(SearchContext&)> list_comparison_results;
  // The duplicate finder's start notice (false: cancelled, no file is
  // searched) and its statistics lines at the end of the report.
  std::function<bool()> duplicate_notice;
  std::function<void()> duplicate_statistics;

  // The desktop results folder of a program that keeps one: made at the
  // start of a search or directory tool when iWpsFolder is 1, and finished
  // at its end (finishing a folder that is not open does nothing).
  std::function<void()> create_results_folder;
  std::function<void()> finish_results_folder;

  // The directory search ("Dirs only", iDirSearch 1), when installed: the
  // thread body that StartSearch runs in place of the file search, and the
  // walk of one drive that the drive loop calls for each selected drive
  // (drive "X:", the path with a trailing backslash, or empty for the root).
  std::function<void()> directory_search;
  std::function<void(std::string_view drive, std::string_view path)> search_drive_directories;

  // Signalled whenever the text-search workers end their last running file
  // (and when queued files are dropped or wait for admission), so that the
  // walk can wait for all workers of a root without polling.
  CounterWait thread_end;

  // The thread that runs the search (see search_driver.h).
  std::jthread search_thread;
};

}  // namespace vyx
