// The record that travels down one search (drive loop, walk, file filter),
// and the two records that carry one matched file to its text-search thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dos_types.h"
#include "platform/file_entry.h"
#include "platform/file_identity.h"
#include "platform/file_rewrite.h"
#include "platform/unique_fd.h"
#include "records/list_node.h"

namespace vyx {

struct ConfigSysRequest;
struct DuplicateState;
struct ExtremeFiles;
struct FolderState;
struct MetaCharacters;
struct TextSearch;
struct WorkingOptions;

// What a walk over a path list does with each directory.
inline constexpr int32_t kWalkSearch = 0;          // search it (drives or an environment list)
inline constexpr int32_t kWalkInPathTest = 1;      // look for `directory` in the list
inline constexpr int32_t kWalkConfigSysCheck = 2;  // check CONFIG.SYS path statements


// Built by the search driver for each search and passed by reference down
// the walk. A copy travels with every matched file and is copied back when
// the file has been handled in the walking thread.
struct SearchContext {
  uint64_t memory_budget_kb = 0;  // physical memory in KiB (1 when unknown); text search only
  std::string statement;          // statement name for the in-path test and the CONFIG.SYS check
  std::string old_value;          // statement value as read (CONFIG.SYS rewrite)
  std::string new_value;          // value without the missing directories (CONFIG.SYS rewrite)
  std::string directory;          // directory sought by the in-path test
  std::string config_sys_name;    // full DOS name of CONFIG.SYS (or kEnvironmentConfigSys)
  int32_t walk_mode = kWalkSearch;
  int32_t found = 0;              // 1: the in-path test found the directory
  int32_t config_phase = 0;       // phase of the CONFIG.SYS rewrite: 0 read, 1 replace, 2 write
  int16_t occurrence = 0;         // which occurrence of a statement to fetch (-2 the last; -1 none left)
  int16_t match_counter = 0;      // lines matched in the CONFIG.SYS replace phase
  BucketIndex* bucket_index = nullptr;  // comparison-list index (duplicate and N-extreme modes), else null
  ListNode* list_head = nullptr;  // lines of CONFIG.SYS in the check
  ListNode* list_tail = nullptr;
  ConfigSysRequest* request = nullptr;
};

// What the search needs to handle one matched file: the shared records, a
// private copy of the SearchContext, and the file's buffer bookkeeping.
struct FileJobContext {
  TextSearch* text_search = nullptr;
  WorkingOptions* options = nullptr;
  MetaCharacters* metacharacters = nullptr;
  DuplicateState* duplicates = nullptr;
  ExtremeFiles* extremes = nullptr;
  FolderState* folder = nullptr;
  SearchContext context_copy;
  uint64_t buffer_size = 0;    // file size; enlarged for replacement
  uint64_t read_size = 0;      // bytes to read
  std::string file_name;       // directory path followed by the file name (never cut)
  uint64_t reserved_kb = 0;    // memory reserved under the memory schedule
  int32_t over_budget = 0;     // 1: the file alone exceeds the memory budget
};

// One matched file. Made by the file filter; a text-search thread that
// takes it over owns it (with its context) until the file is done.
struct FileJob {
  FileJobContext context;
  std::string allocated_text;  // allocated size grouped with ","; filled only when needed
  std::string size_text;       // file size grouped with ","; filled only when needed
  uint64_t size = 0;           // bytes
  bool size_known = true;      // false: the walk read no details (size, dates, identity are not filled)
  uint64_t allocated = 0;      // bytes allocated on disk
  FileStamp last_write;
  FileStamp last_access;
  FileStamp creation;
  ExactStamps exact;           // the three stamps at full precision
  uint32_t mode = 0;           // host st_mode of the entry (0 when not read)
  int16_t not_8_3 = 0;         // 1: the name breaks 8.3 and the 8.3 criterion is on
  // The walk's open directory of the file and the file's name in it, so
  // that a worker opens it without walking the whole path again (null
  // when the job was not made by the walk).
  std::shared_ptr<const UniqueFd> directory;
  std::string host_name;
  // The listing of `directory` recorded host_name as a regular file (not a
  // link), so its worker reads it without a status call.
  bool listed_regular = false;
  // The file's exact host path, as the walk reached it: what every action
  // on the file uses (context.file_name is only its shown DOS text, which
  // a name holding "\" or ".." would make name another file).
  std::string host_path;
  // The file's identity and whether its entry is a symbolic link (then
  // size, dates and identity in comparison modes are the target's). Known
  // only where the walk read the entry's details.
  FileIdentity identity;
  bool is_link = false;
  // What the text-search worker saw of the file when it loaded it; a
  // replacement writes only while the file is still exactly that.
  LoadedFile loaded;
};

}  // namespace vyx
