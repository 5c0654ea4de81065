#include "compare/comparison_list.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "platform/ascii_upper.h"
#include "platform/host_path.h"
#include "platform/path_routines.h"
#include "records/search_context.h"
#include "search/search_session.h"

namespace vyx {
namespace {

// -1, 0 or 1 as a is ordered before, with or after b.
template <typename T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareNames(const ListedFile& a, const ListedFile& b) {
  const int c = a.name_key().compare(b.name_key());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareKeys(const ListedFile& a, const ListedFile& b, const ComparisonOrder& order) {
  switch (order.key) {
    case ComparisonKey::NameThenSize:
      if (const int c = CompareNames(a, b)) return c;
      return Compare(a.size, b.size);
    case ComparisonKey::SizeThenName:
      if (const int c = Compare(a.size, b.size)) return c;
      return CompareNames(a, b);
    case ComparisonKey::DateThenName:
      if (const int c = Compare(a.Stamp(order.date_kind), b.Stamp(order.date_kind))) return c;
      return CompareNames(a, b);
  }
  return 0;
}

// The first eight bytes of a name, the first one highest (missing bytes as
// 0): two prefixes compare as the names' beginnings do, byte by byte.
uint64_t NamePrefix(std::string_view name) {
  uint64_t prefix = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    prefix = (prefix << 8) | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0u);
  }
  return prefix;
}

std::string_view NamePartOf(std::string_view full_name, std::string_view host_path) {
  if (host_path.empty()) return FileNamePart(full_name);
  // The shown name has the host name's length (control characters shown as "?").
  const std::size_t length = HostBaseName(host_path).size();
  return full_name.substr(full_name.size() - std::min(length, full_name.size()));
}

// The text a name key is made of: the host name (its real bytes), else the
// shown name part.
std::string_view KeySource(std::string_view full_name, std::string_view host_path) {
  return host_path.empty() ? NamePartOf(full_name, host_path) : HostBaseName(host_path);
}

// Copies what a file is besides its names: identity, sizes and stamps. The
// walk's job, an entry and a listed file name them alike.
template <typename To, typename From>
void CopyFacts(To& to, const From& from) {
  to.identity = from.identity;
  to.size = from.size;
  to.allocated = from.allocated;
  to.last_write = from.last_write;
  to.last_access = from.last_access;
  to.creation = from.creation;
  to.exact = from.exact;
  to.mode = from.mode;
}

}  // namespace

std::string_view ListedFile::NamePart() const { return NamePartOf(full_name(), host_path()); }

const FileStamp& ListedFile::Stamp(int32_t date_kind) const {
  switch (date_kind) {
    case kDateLastAccess: return last_access;
    case kDateCreation: return creation;
    default: return last_write;
  }
}

FileRecord RecordOf(const ListedFile& file) {
  FileRecord record;
  record.host_path = file.host_path();
  record.dos_name = file.full_name();
  record.mode = file.mode;
  record.details_known = file.mode != 0;
  record.size = file.size;
  record.allocated = file.allocated;
  record.stamps = file.exact;
  return record;
}

ComparisonEntry EntryOf(const FileJob& job) {
  ComparisonEntry entry;
  entry.full_name = job.context.file_name;
  entry.host_path = job.host_path;
  CopyFacts(entry, job);
  return entry;
}

ComparisonList::ComparisonList() : store_(std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstBlock)) {}

ComparisonList::ComparisonList(ComparisonList&& other)
    : store_(std::move(other.store_)),
      files_(std::move(other.files_)),
      sorted_by_(other.sorted_by_),
      next_sequence_(other.next_sequence_) {
  other.files_.clear();
  other.store_ = std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstBlock);
  other.sorted_by_.reset();
  other.next_sequence_ = 0;
}

ListedFile& ComparisonList::Add(std::string_view full_name, std::string_view host_path, std::string_view key) {
  const bool make_key = key.empty();
  if (make_key) key = KeySource(full_name, host_path);
  void* place = store_->allocate(sizeof(ListedFile) + full_name.size() + host_path.size() + key.size(),
                                 alignof(ListedFile));
  auto* file = ::new (place) ListedFile();
  file->full_length_ = static_cast<uint32_t>(full_name.size());
  file->host_length_ = static_cast<uint32_t>(host_path.size());
  file->key_length_ = static_cast<uint32_t>(key.size());
  char* texts = reinterpret_cast<char*>(file + 1);
  texts = std::copy(full_name.begin(), full_name.end(), texts);
  texts = std::copy(host_path.begin(), host_path.end(), texts);
  if (make_key) {
    std::transform(key.begin(), key.end(), texts, [](char c) { return UpperAscii(c); });
  } else {
    std::copy(key.begin(), key.end(), texts);
  }
  file->sequence = next_sequence_++;
  files_.push_back({file, NamePrefix(file->name_key())});
  sorted_by_.reset();
  return *file;
}

void ComparisonList::Insert(const ComparisonEntry& entry) {
  CopyFacts(Add(entry.full_name, entry.host_path, entry.name_key), entry);
}

void ComparisonList::Insert(const FileJob& job) {
  CopyFacts(Add(job.context.file_name, job.host_path, {}), job);
}

const ListedFiles& ComparisonList::Sorted(const ComparisonOrder& order) {
  if (sorted_by_ != order) {
    // Equal keys: the later insert stands in front. By name first: the
    // prefixes in the index decide most comparisons without reading the
    // files themselves.
    const bool by_name = order.key == ComparisonKey::NameThenSize;
    std::sort(files_.begin(), files_.end(), [&order, by_name](const ListedRef& a, const ListedRef& b) {
      if (by_name && a.name_prefix != b.name_prefix) return a.name_prefix < b.name_prefix;
      const int c = CompareKeys(*a, *b, order);
      return c != 0 ? c < 0 : a->sequence > b->sequence;
    });
    sorted_by_ = order;
  }
  return files_;
}

void ComparisonList::Clear() {
  // The index first, then every block of records at once.
  ListedFiles().swap(files_);
  store_->release();
  sorted_by_.reset();
  next_sequence_ = 0;
}
void FreeComparisonList(SearchSession& session, ComparisonList& list) {
  session.view().ShowSecondState("Freeing linked list...");
  list.Clear();
  session.view().ShowSecondState("");
}

}  // namespace vyx
