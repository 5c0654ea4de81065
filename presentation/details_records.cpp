#include "presentation/details_records.h"

#include "search/search_context.h"
#include "search/stop_requests.h"
#include "settings/national_dates.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

constexpr char kSizeSeparator = ',';

std::string Grouped(const std::string& text, uint64_t value) {
  return text.empty() ? UtMakeNumber(value, kSizeSeparator) : text;
}

}  // namespace

DetailsRecord MakeDetailsRecord(const FileJob& job) {
  DetailsRecord record;
  record.name = job.context.file_name;
  record.host_path = job.host_path;
  record.last_write = FormatFileDateTime(job.last_write.date, job.last_write.time);
  record.last_access = FormatFileDateTime(job.last_access.date, job.last_access.time);
  record.creation = FormatFileDateTime(job.creation.date, job.creation.time);
  record.size = Grouped(job.size_text, job.size);
  record.allocated = Grouped(job.allocated_text, job.allocated);
  return record;
}

void DetailsFeed::SetOpen(bool open) {
  open_.store(open, std::memory_order_release);
  if (!open) Clear();
}

void DetailsFeed::Add(const FileJob& job, const StopRequests& stops) {
  if (!Open() || stops.sErr.load(std::memory_order_relaxed) != 0) return;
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
