// The records that describe a search request beyond the main window's own
// fields: further DOS patterns, size/date/name criteria, attribute criteria,
// the N-extreme choice and the working options. Plain data: each starts with
// its stated defaults, and Reset() brings it back to them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "records/bounded_text.h"

namespace vyx {

// Typed-field limits of the request.
inline constexpr std::size_t kSearchPathMax = 259;       // path combo box
inline constexpr std::size_t kDosPatternMax = 30;        // main DOS pattern
inline constexpr std::size_t kFurtherPatternMax = 32;    // patterns 2-5
inline constexpr std::size_t kEnvironmentNameMax = 260;  // environment variable name
inline constexpr std::size_t kDriveCount = 26;           // drives A: to Z:

// Radio-button ids of the criteria dialog, kept as the stored relation values.
inline constexpr int32_t kDateBetween = 3002;
inline constexpr int32_t kSizeLessThan = 3007;
inline constexpr int32_t kSizeGreaterThan = 3008;
inline constexpr int32_t kDateBefore = 3009;
inline constexpr int32_t kDateOn = 3010;
inline constexpr int32_t kDateAfter = 3011;
inline constexpr int32_t kSizeEqual = 3013;
inline constexpr int32_t kDateLastWrite = 3027;
inline constexpr int32_t kDateLastAccess = 3028;
inline constexpr int32_t kDateCreation = 3029;

// Three-state attribute requirement (a three-state check box).
inline constexpr int32_t kAttrMustBeClear = 0;
inline constexpr int32_t kAttrMustBeSet = 1;
inline constexpr int32_t kAttrEither = 2;

// The four further DOS patterns (patterns 2 to 5).
class PatternSet {
 public:
  static constexpr int kFirst = 2;  // number of the first further pattern
  static constexpr int kLast = 5;

  // Pattern number n (2..5); empty = unused.
  const std::string& Pattern(int n) const { return patterns_.at(static_cast<std::size_t>(n - kFirst)); }
  // Stores pattern n (2..5) cut to 32 characters and upper-cased.
  void SetPattern(int n, std::string_view text);

  int32_t active = 0;     // 1: patterns 2-5 take part in matching
  int32_t box_state = 0;  // last state of the dialog's "use" check box

  void Reset() { *this = PatternSet{}; }

 private:
  std::array<std::string, 4> patterns_;
};

// Size, date and 8.3-name criteria, with the criteria dialog's typed texts.
struct SizeDateCriteria {
  int32_t size_on = 0;                       // 1: the size criterion applies
  int32_t size_relation = kSizeGreaterThan;  // kSizeEqual / kSizeGreaterThan / kSizeLessThan
  int32_t date_on = 0;                       // 1: the date criterion applies
  int32_t date_relation = kDateAfter;        // kDateOn / kDateAfter / kDateBefore / kDateBetween
  uint64_t size_value = 0;                   // bytes
  BoundedText<9> size_text;                  // size as typed, decimal digits
  BoundedText<10> first_date_text;           // as typed in the national date format
  BoundedText<10> second_date_text;
  int32_t only_8_3 = 0;                      // 1: only names that break the 8.3 convention
  int32_t date_kind = kDateLastWrite;        // kDateLastWrite / kDateLastAccess / kDateCreation
  FDATE first_date;                          // the date, or the start of the range
  FDATE second_date;                         // end of the range (kDateBetween only)

  void Reset() { *this = SizeDateCriteria{}; }
};

// Required state of four attribute bits: kAttrMustBeSet, kAttrMustBeClear or kAttrEither.
struct AttributeCriteria {
  int32_t read_only = kAttrEither;
  int32_t hidden = kAttrEither;
  int32_t system = kAttrEither;
  int32_t archive = kAttrEither;
  int32_t on = 0;  // 1: the attribute criterion applies

  void Reset() { *this = AttributeCriteria{}; }
};

// The N smallest, largest, oldest or newest files.
// The most files the N-extreme mode lists (its dialog takes 0 to this).
inline constexpr int32_t kExtremeCountMax = 100'000;

struct ExtremeFiles {
  int32_t count = 100;  // N, how many files to keep
  int16_t largest = 0;
  int16_t smallest = 0;
  int16_t oldest = 1;
  int16_t newest = 0;
  int16_t on = 0;  // 1: the N-extreme mode applies

  void Reset() { *this = ExtremeFiles{}; }
};

// The duplicate finder's settings, edited by its dialog.
struct DuplicateState {
  int32_t on = 0;             // 1: the duplicate mode applies
  int32_t same_size = 0;      // 1: files must also have the same size
  int32_t same_contents = 0;  // 1: files must also have the same contents (sets same_size)
  int32_t all_paths_box = 0;  // the dialog's "select all path statements" box
  int32_t path_check = 0;     // 1: tell for each listed file whether its directory is in a search path
  // Names of the statements whose path lists are checked (LIBPATH, PATH, ...),
  // at most kMaxPathNames, stored in the profile key "EnvPathItems".
  std::vector<std::string> path_names;
  static constexpr std::size_t kMaxPathNames = 100;
};

// The CONFIG.SYS path maintenance settings, edited by its dialog (or the
// console's --config-check); iMaintenance makes the next search the check.
struct ConfigSysRequest {
  int32_t iMaintenance = 0;  // 1: a search run checks CONFIG.SYS instead of searching files
  int32_t iChange = 0;       // 1: missing directories are removed and a new file is written
  int32_t iAllItems = 0;     // the dialog's "select every statement" box
  int32_t iOverwrite = 0;    // 1: CONFIG.SYS itself is rewritten after it was saved to szFile
  std::string szConfigSys;   // full DOS name of CONFIG.SYS (or kEnvironmentConfigSys)
  std::string szFile;        // the save file (iOverwrite 1) or the output file (iOverwrite 0)
  // Set by a run: 1 when a step failed (after its message), else 0; and
  // the file that took the old CONFIG.SYS (szFile, or a numbered name when
  // szFile was taken), empty when none was saved.
  int32_t iFailed = 0;
  std::string szSavedFile;
  // Names of the statements to check, in list order, at most
  // kMaxStatements; stored in the profile key "ConfigPathItems".
  std::vector<std::string> statements;
  static constexpr std::size_t kMaxStatements = 100;
};

// The working options (profile keys in the comments).
struct WorkingOptions {
  uint64_t file_size_limit = 0;           // "FileSizeLimit": smaller files start at once under the memory schedule
  int32_t threads_limit = 100;            // "ThreadsLimit": text-search threads running at once
  int16_t schedule_method = 1;            // "ScheduleMethod": 1 by memory and thread count, else thread count only
  int16_t warn_on_access_denied = 0;      // "WarnOnAccessDenied": not 0 = report open/read/write errors
  int16_t warn_on_replace_strings = 1;    // "WarnOnReplaceStrings"
  int16_t verbose_search_results = 0;     // "VerboseSearchResults": 1 = count lines also for empty roots
  int16_t display_found_line = 1;         // "DispFoundLine"
  int32_t context_lines = 3;              // "ContextLines"
  int16_t bubble_help = 1;                // "BubbleHelp"
  int16_t regular_expressions = 0;        // "RegularExpressions": 1 = "Regular expr.?" means PCRE2, not the pattern language
  int16_t regex_utf8 = 0;                 // "RegexUTF8": 1 = regular expressions read the text as UTF-8

  void Reset() { *this = WorkingOptions{}; }
};

}  // namespace vyx
