// The file filter: decides for every file the walk finds whether it is a
// result, and sends it on — to a text-search worker, to the comparison list
// of the duplicate and N-extreme modes, or straight into the output list
// with its detail lines. The stages run in a fixed order: DOS patterns
// (with the exclusive inversion), attributes, size, date, 8.3 name.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dos_types.h"
#include "platform/file_entry.h"
#include "platform/unique_fd.h"

namespace vyx {

class SearchSession;
struct SearchContext;

// The host details of one directory entry (attributes, dates, sizes), read
// only when a stage or the output needs them: a plain pattern search never
// looks at more than the name.
class EntryDetails {
 public:
  virtual ~EntryDetails() = default;
  // The complete entry, or null when it can no longer be read (it vanished,
  // or its directory can be listed but not entered).
  virtual const FindEntry* Get() = 0;
  // Why Get gave null: the code of the failed look (NO_ERROR when it did not).
  virtual APIRET Error() const { return NO_ERROR; }
  // The open directory holding the entry, shared with whoever opens the
  // file later; null when there is none.
  virtual std::shared_ptr<const UniqueFd> Directory() const { return nullptr; }
  // True when the directory listing itself recorded a regular file (not a
  // link): a text search then reads it without asking for its status.
  virtual bool ListedRegular() const { return false; }
};

// True when the filter will need the entry's details for any file of this
// search (criteria on, comparison modes, details view open, a text search
// whose admission weighs files by size). A plain text search reads no
// details in the walk: the worker's fstat gives what loading needs.
bool FilterNeedsDetails(SearchSession& session);

// True when the details must include the dates: the date criterion, the
// N-extreme output, the details view (and the date lines they lead to).
bool FilterNeedsDates(SearchSession& session);

// Decides and dispatches one file. name: the name as the file system has it;
// upper_name: the same upper-cased (what the patterns compare with);
// directory: its shown DOS directory with a trailing backslash;
// host_directory: the same directory's host path with a trailing "/";
// counter: the per-root count of files found; context: the search's
// SearchContext.
void FilterFile(SearchSession& session, std::string_view name, std::string_view upper_name,
                std::string_view directory, std::string_view host_directory, EntryDetails& details,
                uint64_t& counter, SearchContext& context);

}  // namespace vyx
