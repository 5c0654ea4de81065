/*
 * Builds the rows of the details view in two ways: from a job while a search runs, or from the
 * output list's lines, asking the file system for each file again. DetailsFeed is the queue for
 * the first way: searching threads append under its mutex while it is open, and the reader takes
 * the whole batch at once. Closing the feed also drops what was not taken.
 */
#include "presentation/details_records.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/files.h"
#include "records/search_context.h"
#include "records/stop_requests.h"
#include "results/output_list.h"
#include "settings/national.h"
#include "settings/national_dates.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

// A text that is already made is used as it stands; only an empty one has its number formatted
// here.
std::string Grouped(const std::string& text, uint64_t value) {
  return text.empty() ? UtMakeNumber(value, GroupSeparator()) : text;
}

void SetStamps(DetailsRecord& record, const FileStamp& write, const FileStamp& access, const FileStamp& creation) {
  record.last_write = FormatFileDateTime(write.date, write.time);
  record.last_access = FormatFileDateTime(access.date, access.time);
  record.creation = FormatFileDateTime(creation.date, creation.time);
}

}  // namespace

DetailsRecord MakeDetailsRecord(const FileJob& job) {
  DetailsRecord record;
  record.name = job.context.file_name;
  record.host_path = job.host_path;
  SetStamps(record, job.last_write, job.last_access, job.creation);
  record.size = Grouped(job.size_text, job.size);
  record.allocated = Grouped(job.allocated_text, job.allocated);
  return record;
}

std::vector<DetailsRecord> RecordsOfListedFiles(const OutputList& list) {
  // The names first, under the list's lock; the files are asked afterwards.
  std::vector<std::pair<std::string, std::string>> listed;
  // These views point into the host strings of listed, so those must stay unchanged while the loop
  // runs. That is why host is copied into the record below, while name can be moved.
  std::unordered_set<std::string_view> seen;
  list.ForEachEntry(0, [&listed](std::string_view text, std::string_view host) {
    if (!host.empty()) listed.emplace_back(text, host);
  });
  std::vector<DetailsRecord> records;
  records.reserve(listed.size());
  for (auto& [name, host] : listed) {
    if (!seen.insert(host).second) continue;
    const auto entry = QueryPathInfo(host);
    if (!entry || entry->IsDirectory()) continue;
    DetailsRecord record;
    record.name = std::move(name);
    record.host_path = host;
    SetStamps(record, entry->write, entry->access, entry->creation);
    record.size = UtMakeNumber(entry->size, GroupSeparator());
    record.allocated = UtMakeNumber(entry->allocated, GroupSeparator());
    records.push_back(std::move(record));
  }
  return records;
}

void DetailsFeed::SetOpen(bool open) {
  open_.store(open, std::memory_order_release);
  if (!open) Clear();
}

void DetailsFeed::Add(const FileJob& job, const StopRequests& stops) {
  if (!Open() || stops.sErr.load(std::memory_order_relaxed) != 0) return;
  // Formatted before the lock is taken, so that threads adding at the same time wait only for the
  // push.
  DetailsRecord record = MakeDetailsRecord(job);
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(record));
}

std::vector<DetailsRecord> DetailsFeed::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

void DetailsFeed::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

}  // namespace vyx
