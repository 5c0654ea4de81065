#include "search/search_driver.h"

#include <algorithm>
#include <optional>
#include <string>

#include "maintenance/config_sys.h"
#include "maintenance/config_sys_run.h"
#include "maintenance/directory_checks.h"
#include "maintenance/path_list_walker.h"
#include "platform/ascii_upper.h"
#include "platform/sysinfo.h"
#include "results/report_counts.h"
#include "results/report_criteria.h"
#include "results/report_strings.h"
#include "results/search_report.h"
#include "search/file_search_workers.h"
#include "search/search_session.h"
#include "search/tree_walker.h"
#include "settings/common_routines.h"
#include "text/prepared_strings.h"
#include "text/string_rules.h"

namespace vyx {
namespace {

// Upper-cases every string that is not case-sensitive (the matcher compares
// with upper-cased text) and fixes the slots the matcher examines.
void PrepareTextStrings(SearchState& st) {
  TextSearch& ts = st.text_search;
  int32_t bound = 0;
  // What the "Regular expr.?" box means, from the working options.
  ts.special_regex = st.options.regular_expressions != 0 ? 1 : 0;
  ts.regex_utf8 = st.options.regex_utf8 != 0 ? 1 : 0;
  for (std::size_t i = 0; i < kTextStringCount; ++i) {
    // A regular expression is compiled caseless instead.
    if (ts.case_sensitive[i] != 1 && ts.hex[i] != 1 && !ts.IsRegex(i)) ts.text[i] = UpperAscii(ts.text[i]);
  }
  if (ts.more_strings_on == 1) {
    for (std::size_t i = 0; i < kTextStringCount; ++i) {
      if (ts.in_use[i] == 1) bound = static_cast<int32_t>(i) + 1;
    }
  } else {
    bound = ts.in_use[0] == 1 ? 1 : 0;
  }
  st.iTxtSrchUpBound = bound;
  int16_t all = 0, any = 0;
  for (int32_t i = 0; i < bound; ++i) {
    if (ts.in_use[i] != 1) continue;
    any = 1;
    if (ts.all[i] == 1) all = 1;
  }
  st.iAllGlobal = all;
  st.iSearchFilesGlobal = any;
}

bool ExtremeMode(const SearchSession& s) { return s.state.extremes.on != 0; }

void OptionSummary(SearchSession& s, std::string_view path_text) {
  SearchState& st = s.state;
  OutputList& out = s.output;
  out.InsertReportLine("The following Search Option(s) where Specified...");
  if (st.iEnv != 0) {
    out.InsertReportLine("search Environment: " + st.pszEnvironment.str());
  } else {
    out.InsertReportLine(std::string(st.iSpezDirOnly == 1 ? "Don't s" : "S") + "earch Subdirectories in Path:");
  }
  for (const std::string& path : SearchedPathTexts(s.selection, path_text)) out.InsertReportLine("      " + path);
  PatternLines(s);
  TextStringLines(s);
  CriteriaLine(s);
  AttributeSizeDateLines(s);
  if (s.duplicate_mode_line) s.duplicate_mode_line();
  out.InsertReportLine("Files Matching Search Criteria:");
}

// The directories of an environment variable, or the selected drives.
void WalkSources(SearchSession& s, std::string_view path_text, SearchContext& context) {
  if (s.state.iEnv != 0) {
    PathWalkActions actions;
    actions.search_directory = [&](std::string_view drive, std::string_view item) {
      SearchDriveOrPath(s, drive, item, context);
    };
    WalkPathSource(s, context, actions);
  } else {
    SearchDrives(s, path_text, context);
  }
}

}  // namespace

int CheckSearchRequest(SearchSession& s) {
  // The CONFIG.SYS check and the environment need neither drives nor patterns.
  if (s.state.iEnv != 0 || s.config_sys.iMaintenance == 1) return 0;
  const bool no_pattern = !PatternGiven(s.state);
  if (no_pattern) ErrorBox("No DOS search pattern has been specified!");
  if (s.selection.drives.empty() && s.selection.roots.empty()) {
    ErrorBox("Select a drive to search!");
    return 1;
  }
  return no_pattern ? 1 : 0;
}

StartResult StartSearch(SearchSession& s) {
  SearchState& st = s.state;
  if (st.iSearchState == 1) {
    s.view().Beep(440, 100);
    return StartResult::AlreadyRunning;
  }
  if (CheckSearchRequest(s) == 1) return StartResult::Refused;
  // A regular expression that does not compile refuses the search with
  // PCRE2's reason (the working options say what "Regular expr.?" means).
  {
    TextSearch& ts = st.text_search;
    ts.special_regex = st.options.regular_expressions != 0 ? 1 : 0;
    ts.regex_utf8 = st.options.regex_utf8 != 0 ? 1 : 0;
    if (const std::optional<StringRefusal> bad = CheckExpressions(ts, 0, kTextStringCount)) {
      ErrorBox(bad->message);
      return StartResult::Refused;
    }
  }
  if (s.confirm_replacement_run && !s.confirm_replacement_run()) return StartResult::Refused;
  if (s.search_thread.joinable()) s.search_thread.join();  // the previous run has ended

  st.iSearchState = 1;
  s.output.SetLBReverseState(0);
  st.stop.ClearAll();
  s.view().SearchStarted();
  // "Dirs only" runs the directory search in place of the file search.
  const bool directories = st.iDirSearch == 1 && s.directory_search;
  try {
    if (directories) {
      s.search_thread = std::jthread([&s] { s.directory_search(); });
    } else {
      s.search_thread = std::jthread([&s] { RunSearch(s); });
    }
  } catch (const std::system_error& e) {
    st.iSearchState = 0;
    ErrorBoxFormat(directories ? "Can't start thread DirSearch_Proc. Returncode is %i"
                               : "Can't start thread Drives_Select_Proc. Returncode is %i",
                   e.code().value());
    s.view().SearchEnded();
    return StartResult::Refused;
  }
  return StartResult::Started;
}

void WaitForSearch(SearchSession& s) {
  if (s.search_thread.joinable()) s.search_thread.join();
}

void RunSearch(SearchSession& s) {
  SearchState& st = s.state;
  SearchContext context;
  context.walk_mode = kWalkSearch;
  context.config_sys_name = ConfigSysName(s.config_sys_setting);
  context.request = &s.config_sys;

  ResetRootThreadCounters(st);
  s.replacement_scope.StartRun();
  st.ulMemOverflowCount = 0;
  st.ulMemUsed = 0;
  st.iSearchState = 1;

  PrepareTextStrings(st);
  s.regex_failures = 0;
  // The strings do not change while the search runs: its files all scan
  // for the one prepared form.
  s.prepared_strings = std::make_shared<const PreparedStrings>(PrepareStrings(st.text_search, st.iTxtSrchUpBound));
  struct ForgetStrings {
    SearchSession& s;
    ~ForgetStrings() { s.prepared_strings.reset(); }
  } forget_strings{s};
  // Each root sets suchpattern again; setting it here too keeps the option
  // summary right when no root is walked (the first path check failed).
  MakeSuchpattern(st);
  st.usCountIndex = kFirstPathCountRow;
  ResetCounts(s);

  const bool duplicates = s.duplicates.on != 0;
  s.view().SetMainCounterLabels("Files:", "Found:");  // a directory tool may have named them otherwise
  if (ExtremeMode(s)) {
    s.view().SetCounterLabels("Total:", "Done:");
  } else if (duplicates) {
    s.view().SetCounterLabels("Total:", "Same:");
  } else {
    s.view().SetCounterLabels("Matched:", "Done:");
  }
  BucketIndex buckets{};  // for the comparison list of the duplicate and N-extreme modes
  if (duplicates || ExtremeMode(s)) context.bucket_index = &buckets;

  ResetSearchCounters(st);
  s.view().RefreshCounters();
  if (st.iSearchFilesGlobal != 0) PrepareShownTexts(s);

  StartReport(s);
  if (st.iWpsFolder == 1 && s.create_results_folder) s.create_results_folder();
  if (st.iAllGlobal == 0 && st.iSearchFilesGlobal == 0) s.output.InsertReportLine("Files Found on each Drive...");

  const std::string path_text = s.selection.path;
  if (st.iSearchFilesGlobal != 0) {
    const auto memory = TotalPhysicalMemory();
    if (!memory) ErrorBoxFormat("Error asking system values. Returncode is %ld\n", 1L);
    context.memory_budget_kb = memory ? *memory / 1024 : 1;
  }

  // The CONFIG.SYS check runs in place of the walk. The duplicate finder's
  // notice may cancel the search: then no file is searched, and the report
  // is still completed.
  if (s.config_sys.iMaintenance == 1) {
    ConfigSysRun(s, context);
  } else if (!s.duplicate_notice || s.duplicate_notice()) {
    // Matched files go to the text-search workers while the walk goes on
    // (unless the caller installed its own receiver); each root waits for
    // its own files, and the pool ends with the walk.
    std::optional<FileSearchWorkers> workers;
    if (st.iSearchFilesGlobal != 0 && !s.start_file_job) workers.emplace(s);
    WalkSources(s, path_text, context);
  }

  // A stopped search still completes its report (unless the list is full).
  s.output.SetReportAfterStop(true);
  if (s.list_comparison_results) s.list_comparison_results(context);
  s.view().SetCountersLook(CountersLook::Idle);
  if (st.options.verbose_search_results == 1) OptionSummary(s, path_text);
  EndReportSteps end_steps;
  end_steps.duplicate_statistics = s.duplicate_statistics;
  end_steps.finish_results_folder = s.finish_results_folder;
  EndReport(s, end_steps);
  s.output.SetReportAfterStop(false);
}

std::vector<std::string> SearchedPathTexts(const DriveSelection& selection, std::string_view path_text) {
  if (selection.roots.empty()) return {path_text.empty() ? std::string("Root!") : std::string(path_text)};
  std::vector<std::string> texts;
  for (const SearchRoot& root : selection.roots) texts.push_back(std::string{root.letter, ':', '\\'} + root.path);
  return texts;
}

void SearchDrives(SearchSession& s, std::string_view pathText, SearchContext& context) {
  if (!s.selection.roots.empty()) {
    // Directories of their own, in the order given, each once.
    std::vector<const SearchRoot*> done;
    for (const SearchRoot& root : s.selection.roots) {
      if (s.state.stop.sErr != 0) break;
      const char letter = UpperAscii(root.letter);
      if (std::any_of(done.begin(), done.end(), [&](const SearchRoot* d) {
            return UpperAscii(d->letter) == letter && d->path == root.path;
          })) {
        continue;
      }
      done.push_back(&root);
      const std::string drive{letter, ':'};
      if (EnterDrive(drive) == 1) {
        ++s.state.ulRootsNotEntered;
        continue;
      }
      SearchDriveOrPath(s, drive, root.path, context);
    }
    return;
  }
  // The drives in list order, A to Z, each once, however they were selected.
  std::vector<char> letters;
  for (char letter : s.selection.drives) letters.push_back(UpperAscii(letter));
  std::sort(letters.begin(), letters.end());
  letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
  for (char letter : letters) {
    if (s.state.stop.sErr != 0) break;
    const std::string drive{letter, ':'};
    if (EnterDrive(drive) == 1) {
      ++s.state.ulRootsNotEntered;
      continue;
    }
    SearchDriveOrPath(s, drive, pathText, context);
  }
}

void SearchDriveOrPath(SearchSession& s, std::string_view driveText, std::string_view pathText,
                       SearchContext& context) {
  SearchState& st = s.state;
  const bool environment = st.iEnv != 0;
  std::string drive(driveText);
  std::string path(pathText);
  if (!environment) {
    while (!path.empty() && path.front() == '\\') path.erase(0, 1);  // typed as "\dir": same as "dir"
  }
  std::string full;
  if (environment) {
    full = path;
  } else {
    drive = std::string{driveText.empty() ? 'C' : driveText[0], ':'};
    full = drive + path;
    if (!path.empty() && path.back() != '\\') path.push_back('\\');
  }
  if (CheckSearchDirectory(s, full) == 0) {
    if (!environment) {
      ++st.ulRootsNotEntered;
      st.stop.sErr = 1;
      return;
    }
    if (!full.empty() && full[0] == '.') return;
  }
  if (st.iDirSearch == 0) {
    if (st.stop.sErr == 0) SearchOneRoot(s, drive, path, context);
  } else if (st.stop.sDirSearchErr == 0 && s.search_drive_directories) {
    s.view().ShowCurrentDrive(std::string{drive.empty() ? '?' : drive[0], ':'});
    s.search_drive_directories(drive, path);
  }
}

}  // namespace vyx
