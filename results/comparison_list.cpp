#include "results/comparison_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/host_path.h"
#include "search/ascii_upper.h"
#include "search/search_context.h"
#include "search/search_session.h"
#include "settings/path_routines.h"

namespace vyx {
namespace {

// -1, 0 or 1 as a is ordered before, with or after b.
template <typename T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// std::string compares bytes as unsigned characters.
int CompareNames(const ComparisonEntry& a, const ComparisonEntry& b) {
  const int c = a.name_key.compare(b.name_key);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareKeys(const ComparisonEntry& a, const ComparisonEntry& b, const ComparisonOrder& order) {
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

}  // namespace

std::string_view ComparisonEntry::NamePart() const {
  if (host_path.empty()) return FileNamePart(full_name);
  // The shown name has the host name's length (control characters shown as "?").
  const std::size_t length = HostBaseName(host_path).size();
  return std::string_view(full_name).substr(full_name.size() - std::min(length, full_name.size()));
}

const FileStamp& ComparisonEntry::Stamp(int32_t date_kind) const {
  switch (date_kind) {
    case kDateLastAccess: return last_access;
    case kDateCreation: return creation;
    default: return last_write;
  }
}

ComparisonEntry EntryOf(const FileJob& job) {
  ComparisonEntry entry;
  entry.full_name = job.context.file_name;
  entry.host_path = job.host_path;
  entry.identity = job.identity;
  entry.size = job.size;
  entry.allocated = job.allocated;
  entry.last_write = job.last_write;
  entry.last_access = job.last_access;
  entry.creation = job.creation;
  return entry;
}

ComparisonList::ComparisonList() : store_(std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstBlock)) {}

ComparisonList::ComparisonList(ComparisonList&& other)
    : store_(std::move(other.store_)),
      entries_(std::move(other.entries_)),
      sorted_by_(other.sorted_by_),
      next_sequence_(other.next_sequence_) {
  other.entries_.clear();
  other.store_ = std::make_unique<std::pmr::monotonic_buffer_resource>(kFirstBlock);
  other.sorted_by_.reset();
  other.next_sequence_ = 0;
}

void ComparisonList::Insert(const ComparisonEntry& entry) {
  ComparisonEntry& e = entries_.emplace_back(store_.get());
  e.full_name = entry.full_name;
  e.host_path = entry.host_path;
  e.name_key = entry.name_key;
  e.identity = entry.identity;
  e.size = entry.size;
  e.allocated = entry.allocated;
  e.last_write = entry.last_write;
  e.last_access = entry.last_access;
  e.creation = entry.creation;
  Added(e);
}

void ComparisonList::Insert(const FileJob& job) {
  ComparisonEntry& e = entries_.emplace_back(store_.get());
  e.full_name = job.context.file_name;
  e.host_path = job.host_path;
  e.identity = job.identity;
  e.size = job.size;
  e.allocated = job.allocated;
  e.last_write = job.last_write;
  e.last_access = job.last_access;
  e.creation = job.creation;
  Added(e);
}

void ComparisonList::Added(ComparisonEntry& e) {
  if (e.name_key.empty()) {
    const std::string_view name = e.host_path.empty() ? e.NamePart() : HostBaseName(e.host_path);
    e.name_key.assign(name.data(), name.size());
    for (char& c : e.name_key) c = UpperAscii(c);
  }
  e.sequence = next_sequence_++;
  sorted_by_.reset();
}

const ComparisonEntries& ComparisonList::Sorted(const ComparisonOrder& order) {
  ComparisonEntries& entries = entries_;
  if (sorted_by_ != order) {
    // Equal keys: the later insert stands in front. The entries are sorted
    // through pointers, then moved into their places in the list itself
    // (one cycle of moves after another, no second list).
    // By name first: the name's first eight bytes as one number decide
    // most comparisons without a call.
    struct Item {
      uint64_t name_prefix;
      ComparisonEntry* entry;
      std::size_t from;  // the entry's position before the sort
    };
    std::vector<Item> items;
    items.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ComparisonEntry& e = entries[i];
      items.push_back({NamePrefix(e.name_key), &e, i});
    }
    const bool by_name = order.key == ComparisonKey::NameThenSize;
    std::sort(items.begin(), items.end(), [&order, by_name](const Item& a, const Item& b) {
      if (by_name && a.name_prefix != b.name_prefix) return a.name_prefix < b.name_prefix;
      const int c = CompareKeys(*a.entry, *b.entry, order);
      return c != 0 ? c < 0 : a.entry->sequence > b.entry->sequence;
    });
    // Position k takes the entry from items[k].from; a placed position is
    // marked by from == k.
    for (std::size_t start = 0; start < items.size(); ++start) {
      if (items[start].from == start) continue;
      ComparisonEntry held = std::move(entries[start]);
      std::size_t k = start;
      for (;;) {
        const std::size_t from = items[k].from;
        items[k].from = k;
        if (from == start) {
          entries[k] = std::move(held);
          break;
        }
        entries[k] = std::move(entries[from]);
        k = from;
      }
    }
    sorted_by_ = order;
  }
  return entries;
}

void ComparisonList::Clear() {
  // The entries first (their texts' blocks are not given back one by one),
  // then every block at once.
  ComparisonEntries().swap(entries_);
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
