// The state that the search threads share for the whole run: the request
// flags, the counters the main window shows, the pattern and environment
// texts, the mutex semaphores that guard the thread bookkeeping, the stop
// requests and the request records. One object, owned by the program.
//
// Flags and counters are relaxed atomics: any thread may read them and a
// reader may see a value one step old. The thread bookkeeping counters are
// changed only under their semaphore (named next to each).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/mutex_sem.h"
#include "records/bounded_text.h"
#include "records/relaxed_atomic.h"
#include "records/request_records.h"
#include "records/stop_requests.h"
#include "records/text_search.h"

namespace vyx {

// What the entries of the output list are, for the command maker and the
// command executor (pszCmdMakerText): after a file search, after the
// directory report or search, after the directory deleter.
inline constexpr const char* kCmdMakerFiles = "Files";
inline constexpr const char* kCmdMakerDirectories = "Directories";
inline constexpr const char* kCmdMakerFilesDirs = "Files/Dirs ";

// First row of the count table after the 26 drive rows A-Z.
inline constexpr uint16_t kFirstPathCountRow = 26;

struct SearchState {
  // Request flags (1 = on).
  RelaxedAtomic<int16_t> iEnv{0};              // search an environment variable's path list
  RelaxedAtomic<int16_t> iExclusiveSearch{0};  // list the files that do NOT match the patterns
  RelaxedAtomic<int16_t> iSpezDirOnly{0};      // the given directory only, no subdirectories
  RelaxedAtomic<int16_t> iDirSearch{0};        // Search runs the directory search ("Dirs only")
  RelaxedAtomic<int32_t> iAllDrives{0};        // all fixed disks selected ("HD only")
  RelaxedAtomic<int16_t> iShowIcons{0};        // the output list draws file icons
  RelaxedAtomic<int32_t> iWpsFolder{0};        // found files also go to the desktop results folder
  RelaxedAtomic<int32_t> iBigListBox{0};       // the output list fills the window
  RelaxedAtomic<int16_t> iAllGlobal{0};        // some active text string wants every occurrence
  RelaxedAtomic<int16_t> iSearchFilesGlobal{0};  // some text string is active: search file contents
  RelaxedAtomic<int32_t> iTxtSrchUpBound{0};   // string slots the matcher examines
  RelaxedAtomic<int16_t> iSearchState{0};      // 1 while a search or a directory tool runs
  RelaxedAtomic<uint16_t> usCountIndex{0};     // next free path row of the count table

  StopRequests stop;  // sErr and the three tool stop flags

  // One of the kCmdMaker texts, set when a search or tool ends ("" before any).
  RelaxedAtomic<const char*> pszCmdMakerText{""};

  // Counters, reset at every search start.
  RelaxedAtomic<uint64_t> ulSearchCnt{0};          // files examined by the walk ("Files:")
  RelaxedAtomic<uint64_t> ulActionCnt{0};          // files found ("Found:")
  RelaxedAtomic<uint64_t> ulMatchedCnt{0};         // files handed to text search ("Matched:")
  RelaxedAtomic<uint64_t> ulTextSearchCnt{0};      // text searches finished ("Done:"); hStopThreadSem
  RelaxedAtomic<uint64_t> ulTotalFilesCnt{0};      // files passing all criteria ("Total:")
  RelaxedAtomic<uint64_t> ulSameFilesCnt{0};       // identical files of the duplicate finder ("Same:")
  RelaxedAtomic<uint64_t> ulThreadCount{0};        // text searches started in this root; hStartThreadSem
  RelaxedAtomic<uint64_t> ulThreadStopCount{0};    // text searches ended in this root; hStopThreadSem
  // Files handed to the text-search workers and not started yet (a worker
  // counts a file started before it takes it off this count).
  std::atomic<uint64_t> ulJobsQueued{0};
  RelaxedAtomic<uint64_t> ulMemUsed{0};            // KiB reserved by running text searches; hMemThreadSem
  RelaxedAtomic<uint64_t> ulMemOverflowCount{0};   // files larger than the memory budget; hMemOverflowSem
  RelaxedAtomic<uint64_t> ulInPathFilesCnt{0};     // duplicate finder: files in the search path
  RelaxedAtomic<uint64_t> ulNotInPathFilesCnt{0};  // duplicate finder: files not in the search path
  RelaxedAtomic<uint64_t> ulRootsNotEntered{0};    // drives and start directories that could not be entered

  // Texts. Set by the main thread before a search starts.
  BoundedText<kDosPatternMax> pszDosPattern;        // main DOS pattern as typed
  std::string suchpattern;                          // pszDosPattern upper-cased, per drive or path
  BoundedText<kEnvironmentNameMax> pszEnvironment;  // environment variable whose path list is searched

  // Mutex semaphores.
  MutexSem hStartThreadSem;       // ulThreadCount
  MutexSem hStopThreadSem;        // ulThreadStopCount and ulTextSearchCnt (changed together)
  MutexSem hMemThreadSem;         // ulMemUsed
  MutexSem hMemOverflowSem;       // ulMemOverflowCount
  MutexSem hCountSem;             // the text search's per-drive count table
  MutexSem hPrintThreadCountSem;  // the count of print threads
  MutexSem hCompListSem;          // reserved; nothing takes it

  // Request records (written by the main thread only).
  PatternSet patterns;
  SizeDateCriteria size_date;
  AttributeCriteria attributes;
  ExtremeFiles extremes;
  WorkingOptions options;
  TextSearch text_search;

  // Brings the six request records back to their defaults.
  void ResetRecords();
};

// Zeroes every counter; called when a search starts.
void ResetSearchCounters(SearchState& state);

// Zeroes ulThreadCount and ulThreadStopCount; called after each drive or path
// once its text searches have ended.
void ResetRootThreadCounters(SearchState& state);

// suchpattern := pszDosPattern upper-cased.
void MakeSuchpattern(SearchState& state);

// True when a DOS pattern is given: pszDosPattern is not empty or the further
// patterns are active. Without one, a search must not start and "Exclude"
// is cleared and disabled.
bool PatternGiven(const SearchState& state);

}  // namespace vyx
