// The comparison list of the duplicate finder and the N-extreme mode: every
// file that passes the criteria, collected during the walk and read in order
// after it.
//
// The order is that of a sorted list into which each new file is inserted
// in front of the first listed file that does not come before it: so a new
// file whose keys all equal those of a listed file goes in front of it.
// Names are compared by their file-name part upper-cased (the desktop's file
// names were compared so), byte by byte as unsigned characters.
//
// Files are appended in amortized constant time and sorted once, by their keys and then by insertion number descending,
// when the list is first read: the same order as the insertion scan, in
// O(n log n) for the whole list instead of O(n^2) for a list whose files
// mostly share one bucket. A list keeps its files' texts in large blocks of
// its own, given back all at once when it is cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "platform/file_identity.h"
#include "search/request_records.h"

namespace vyx {

struct FileJob;
class SearchSession;

// What a list is ordered by; ties go on by the next key.
enum class ComparisonKey {
  NameThenSize,  // duplicate finder: file-name part, then size ascending
  SizeThenName,  // smallest / largest: size, then file-name part
  DateThenName,  // oldest / newest: date and time of the date kind, then file-name part
};

struct ComparisonOrder {
  ComparisonKey key = ComparisonKey::NameThenSize;
  int32_t date_kind = kDateLastWrite;  // DateThenName: kDateLastWrite / kDateLastAccess / kDateCreation
  friend bool operator==(const ComparisonOrder&, const ComparisonOrder&) = default;
};

// One file of the list. Its texts live where the list keeps its files (an
// entry made outside a list: on the heap).
struct ComparisonEntry {
  ComparisonEntry() = default;
  explicit ComparisonEntry(std::pmr::memory_resource* texts) : full_name(texts), host_path(texts), name_key(texts) {}

  std::pmr::string full_name;  // directory and name in the real case, as shown
  std::pmr::string host_path;  // the file itself (empty for an entry made without a walk)
  std::pmr::string name_key;   // the file-name part upper-cased
  FileIdentity identity;  // the file (a link's target); unknown when zero
  uint64_t size = 0;
  uint64_t allocated = 0;
  FileStamp last_write;
  FileStamp last_access;
  FileStamp creation;
  uint64_t sequence = 0;  // insertion number, set by Insert

  // The file-name part in its real case: the host name as shown (a name
  // holding "\\" is one name), else the part of full_name after its last "\\".
  std::string_view NamePart() const;
  // The stamp of a date kind (last write for an unknown kind).
  const FileStamp& Stamp(int32_t date_kind) const;
};

// The entry for a matched file of the walk.
ComparisonEntry EntryOf(const FileJob& job);

using ComparisonEntries = std::vector<ComparisonEntry>;

class ComparisonList {
 public:
  ComparisonList();
  // The files and their store go to the new list; the old one is empty.
  ComparisonList(ComparisonList&& other);
  ComparisonList& operator=(ComparisonList&&) = delete;

  // Adds a file (its texts copied into the list); name_key is filled from
  // full_name when it is empty.
  void Insert(const ComparisonEntry& entry);
  // Adds a matched file of the walk.
  void Insert(const FileJob& job);

  // All files in list order (the first node first) for `order`. Sorts when
  // files were added or the order changed since the last call.
  const ComparisonEntries& Sorted(const ComparisonOrder& order);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Frees every file; insertion numbers start again.
  void Clear();

 private:
  static constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  // Numbers the entry just stored and fills its name_key when empty.
  void Added(ComparisonEntry& e);

  // The entries' texts: the blocks grow as the list does and are freed
  // only by Clear. The store outlives the entries (declared first).
  std::unique_ptr<std::pmr::monotonic_buffer_resource> store_;
  ComparisonEntries entries_;
  std::optional<ComparisonOrder> sorted_by_;  // empty: not sorted since the last insert
  uint64_t next_sequence_ = 0;
};

// Frees the list at the end of a listing, with "Freeing linked list..." in
// the second state line meanwhile.
void FreeComparisonList(SearchSession& session, ComparisonList& list);

}  // namespace vyx
