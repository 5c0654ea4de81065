#include "search/file_filter.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "results/entry_formats.h"
#include "search/admission.h"
#include "search/name_match.h"
#include "search/search_session.h"
#include "search/shown_name.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

bool SizePasses(const SizeDateCriteria& c, uint64_t size) {
  switch (c.size_relation) {
    case kSizeEqual: return size == c.size_value;
    case kSizeGreaterThan: return size > c.size_value;
    case kSizeLessThan: return size < c.size_value;
    default: return false;
  }
}

const FileStamp* StampOfKind(const FindEntry& e, int32_t kind) {
  switch (kind) {
    case kDateLastWrite: return &e.write;
    case kDateLastAccess: return &e.access;
    case kDateCreation: return &e.creation;
    default: return nullptr;
  }
}

bool DatePasses(const SizeDateCriteria& c, const FindEntry& e) {
  const FileStamp* stamp = StampOfKind(e, c.date_kind);
  if (!stamp) return false;
  const FDATE d = stamp->date;
  switch (c.date_relation) {
    case kDateOn: return d == c.first_date;
    case kDateAfter: return d > c.first_date;
    case kDateBefore: return d < c.first_date;
    case kDateBetween: return d >= c.first_date && d <= c.second_date;
    default: return false;
  }
}

void TakeLinkTarget(FileJob& job, EntryDetails& details, std::string_view name) {
  const std::shared_ptr<const UniqueFd> dir = details.Directory();
  if (!dir) return;
  const std::optional<struct stat> target = StatLinkTarget(dir->get(), std::string(name));
  if (!target) return;  // dangling: compared as the link it is (and never opened)
  job.identity = IdentityOf(*target);
  job.size = static_cast<uint64_t>(target->st_size);
  job.allocated = static_cast<uint64_t>(target->st_blocks) * 512;
}

bool ComparisonMode(const SearchSession& s) {
  return s.duplicates.on || s.state.extremes.on != 0;
}

// The record of a file the walking thread handles itself (a file search
// without text, the comparison modes): one per walking thread, reused.
std::unique_ptr<FileJob>& SpareRecord() {
  thread_local std::unique_ptr<FileJob> spare;
  return spare;
}

// A record for the next matched file: from the text-search workers' pool
// for a text search, else the walking thread's spare one, made like new.
std::unique_ptr<FileJob> TakeRecord(SearchSession& s) {
  if (s.state.iSearchFilesGlobal != 0) return s.new_file_job ? s.new_file_job() : std::make_unique<FileJob>();
  std::unique_ptr<FileJob>& spare = SpareRecord();
  if (!spare) return std::make_unique<FileJob>();
  std::unique_ptr<FileJob> job = std::move(spare);
  // Made like new, keeping the memory of its two paths.
  std::string name = std::move(job->context.file_name);
  std::string host = std::move(job->host_path);
  *job = FileJob{};
  name.clear();
  host.clear();
  job->context.file_name = std::move(name);
  job->host_path = std::move(host);
  return job;
}

}  // namespace

bool FilterNeedsDetails(SearchSession& s) {
  const SearchState& st = s.state;
  return st.attributes.on != 0 || st.size_date.size_on != 0 || st.size_date.date_on != 0 ||
         (st.iSearchFilesGlobal != 0 && AdmissionWeighsSizes(st)) || ComparisonMode(s) ||
         s.view().DetailsViewOpen() || (s.sink && s.sink->NeedsDetails());
}

bool FilterNeedsDates(SearchSession& s) {
  const SearchState& st = s.state;
  return st.size_date.date_on != 0 || st.extremes.on != 0 || s.view().DetailsViewOpen();
}

void FilterFile(SearchSession& s, std::string_view name, std::string_view upper_name,
                std::string_view directory, std::string_view host_directory, EntryDetails& details,
                uint64_t& counter, SearchContext& context) {
  SearchState& st = s.state;
  const bool matches = NameMatches(st, upper_name);
  if (matches == (st.iExclusiveSearch != 0)) return;

  const FindEntry* entry = nullptr;
  if (FilterNeedsDetails(s)) {
    entry = details.Get();
    if (!entry) {
      // Gone since the directory was listed: nothing to say. A directory
      // that can be listed but not entered hides its files' details: that
      // is reported like any file that cannot be opened.
      if (details.Error() == ERROR_ACCESS_DENIED && st.options.warn_on_access_denied != 0) {
        std::string shown(directory);
        AppendShownName(shown, name);
        ErrorBoxFormat("Can't open file %s: \nacces denied.", shown.c_str());
      }
      return;
    }
  }
  const SizeDateCriteria& sd = st.size_date;
  if (st.attributes.on != 0 && !AttributesMatch(st.attributes, entry->attributes)) return;
  if (sd.size_on != 0 && !SizePasses(sd, entry->size)) return;
  if (sd.date_on == 1 && !DatePasses(sd, *entry)) return;

  int16_t not_8_3 = 0;
  if (sd.only_8_3 != 0) {
    if (!BreaksEightDotThree(name)) return;
    not_8_3 = 1;
  }

  std::unique_ptr<FileJob> job = TakeRecord(s);
  FileJobContext& jc = job->context;
  jc.text_search = &st.text_search;
  jc.options = &st.options;
  jc.extremes = &st.extremes;
  jc.metacharacters = s.metacharacters.loaded ? &s.metacharacters : nullptr;
  // The context copy travels with a file to its text-search worker.
  if (st.iSearchFilesGlobal != 0) jc.context_copy = context;
  jc.over_budget = 0;
  job->not_8_3 = not_8_3;
  if (entry) {
    if (sd.size_on != 0 || s.view().DetailsViewOpen()) {
      job->size_text = UtMakeNumber(entry->size, GroupSeparator());
      job->allocated_text = UtMakeNumber(entry->allocated, GroupSeparator());
    }
    job->size = entry->size;
    job->allocated = entry->allocated;
    job->last_write = entry->write;
    job->last_access = entry->access;
    job->creation = entry->creation;
    job->exact = entry->exact;
    job->mode = entry->mode;
    job->identity = {entry->device, entry->inode};
    job->is_link = S_ISLNK(entry->mode);
    // A comparison is about the file a link names: its size and identity.
    if (job->is_link && ComparisonMode(s)) TakeLinkTarget(*job, details, name);
  } else {
    job->size_known = false;
  }
  // Written before anything else of this file, in every mode (a text
  // search writes it in the file's block of results as well).
  const bool listed = !SinkTakesResults(s);
  if (not_8_3 && listed) s.output.AppendOutputLine(kNot83Line);
  jc.file_name.reserve(directory.size() + name.size());
  jc.file_name.assign(directory);
  AppendShownName(jc.file_name, name);
  job->host_path.reserve(host_directory.size() + name.size());
  job->host_path.assign(host_directory).append(name);

  if (st.iSearchFilesGlobal != 0) {
    st.ulMatchedCnt += 1;
    jc.buffer_size = job->size;
    job->directory = details.Directory();
    job->host_name.assign(name);
    job->listed_regular = details.ListedRegular();
    if (s.start_file_job) s.start_file_job(std::move(job));
    return;
  }
  if (ComparisonMode(s)) {
    if (s.add_to_comparison_lists) s.add_to_comparison_lists(*job);
  } else {
    if (listed) {
      s.output.AppendFileLine(jc.file_name, job->host_path);
      s.view().AddToResultsFolder(jc.file_name, job->host_path);
      s.view().AddFoundFile(*job);
      if (sd.size_on != 0) s.output.AppendOutputLine(FileSearchSizeLine(*job));
      if (sd.date_on != 0) WriteDateLines(s, *job);
    }
    if (s.sink) s.sink->File(FileOnly(FileRecordOf(*job)));
  }
  st.ulActionCnt += 1;
  st.ulTotalFilesCnt += 1;
  ++counter;
  SpareRecord() = std::move(job);
}

}  // namespace vyx
