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
// Files are appended in constant time and sorted once, by their keys and
// then by insertion number descending, when the list is first read: the
// same order as the insertion scan, in O(n log n) for the whole list instead
// of O(n^2) for a list whose files mostly share one bucket. Each file is one
// compact record with its texts right behind it, in large blocks the list
// owns and gives back all at once when it is cleared: a walk over a large
// tree adds a few dozen bytes per file and never copies a record again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "platform/file_entry.h"
#include "platform/file_identity.h"
#include "records/request_records.h"
#include "records/result_records.h"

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

// What a file brings into a list when it does not come from the walk.
struct ComparisonEntry {
  std::string full_name;  // directory and name in the real case, as shown
  std::string host_path;  // the file itself (empty for an entry made without a walk)
  std::string name_key;   // the file-name part upper-cased; filled by the list when empty
  FileIdentity identity;  // the file (a link's target); unknown when zero
  uint64_t size = 0;
  uint64_t allocated = 0;
  FileStamp last_write;
  FileStamp last_access;
  FileStamp creation;
  ExactStamps exact;  // the stamps at full precision
  uint32_t mode = 0;  // host st_mode of the entry; 0: not known
};

// The entry for a matched file of the walk.
ComparisonEntry EntryOf(const FileJob& job);

// One file of a list. It lives in the list's blocks, its three texts
// stored right behind it, and is valid until the list is cleared.
class ListedFile {
 public:
  ListedFile(const ListedFile&) = delete;
  ListedFile& operator=(const ListedFile&) = delete;

  std::string_view full_name() const { return {Texts(), full_length_}; }
  std::string_view host_path() const { return {Texts() + full_length_, host_length_}; }
  std::string_view name_key() const { return {Texts() + full_length_ + host_length_, key_length_}; }
  // The file-name part in its real case: the host name as shown (a name
  // holding "\\" is one name), else the part of full_name after its last "\\".
  std::string_view NamePart() const;
  // The stamp of a date kind (last write for an unknown kind).
  const FileStamp& Stamp(int32_t date_kind) const;

  FileIdentity identity;
  uint64_t size = 0;
  uint64_t allocated = 0;
  uint64_t sequence = 0;  // insertion number
  FileStamp last_write;
  FileStamp last_access;
  FileStamp creation;
  ExactStamps exact;
  uint32_t mode = 0;

 private:
  friend class ComparisonList;
  ListedFile() = default;
  const char* Texts() const { return reinterpret_cast<const char*>(this + 1); }

  uint32_t full_length_ = 0;
  uint32_t host_length_ = 0;
  uint32_t key_length_ = 0;
};

// The record of a listed file for a result sink (its views point into it).
FileRecord RecordOf(const ListedFile& file);

// A file of a list's index: the file and the first eight bytes of its name
// key as one number (the first byte highest, missing bytes 0), so that two
// names whose beginnings differ are told apart without reading the files.
struct ListedRef {
  const ListedFile* file;
  uint64_t name_prefix;
  const ListedFile& operator*() const { return *file; }
  const ListedFile* operator->() const { return file; }
};

// A list's files in the order asked for.
using ListedFiles = std::vector<ListedRef>;

// Whether two files of a list have one name key (upper-cased name part).
inline bool SameNameKey(const ListedRef& a, const ListedRef& b) {
  return a.name_prefix == b.name_prefix && a->name_key() == b->name_key();
}

class ComparisonList {
 public:
  ComparisonList();
  // The files and their store go to the new list; the old one is empty.
  ComparisonList(ComparisonList&& other);
  ComparisonList& operator=(ComparisonList&&) = delete;

  // Adds a file (its texts copied into the list); the name key is made
  // from the file-name part when the entry has none.
  void Insert(const ComparisonEntry& entry);
  // Adds a matched file of the walk.
  void Insert(const FileJob& job);

  // All files in list order (the first node first) for `order`. Sorts when
  // files were added or the order changed since the last call.
  const ListedFiles& Sorted(const ComparisonOrder& order);

  std::size_t size() const { return files_.size(); }
  bool empty() const { return files_.empty(); }

  // Frees every file; insertion numbers start again.
  void Clear();

 private:
  static constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
  // A new record with room for its texts, numbered; the caller copies the
  // texts and fills the fields.
  ListedFile& Add(std::string_view full_name, std::string_view host_path, std::string_view name_key);

  // The records and their texts: the blocks grow as the list does and are
  // freed only by Clear. The store outlives the index (declared first).
  std::unique_ptr<std::pmr::monotonic_buffer_resource> store_;
  ListedFiles files_;
  std::optional<ComparisonOrder> sorted_by_;  // empty: not sorted since the last insert
  uint64_t next_sequence_ = 0;
};

// Frees the list at the end of a listing, with "Freeing linked list..." in
// the second state line meanwhile.
void FreeComparisonList(SearchSession& session, ComparisonList& list);

}  // namespace vyx
