/*
 * Builds the text lines that describe one found file and sends them either straight to the output
 * list or into a LineBlock that the caller adds later. WriteFileHeader and AddFileHeader are these
 * two routes for the same header: they test the same criteria in the same order, so a change to
 * one belongs in the other too. The first also shows the file in the session's view, while users
 * of the second call ShowFoundFile for that. The Append functions write into a string the caller
 * supplies, and their counterparts that return a string wrap them.
 */
#include "results/entry_formats.h"

#include <cinttypes>
#include <cstdio>

#include "platform/ascii_upper.h"
#include "records/search_context.h"
#include "results/line_block.h"
#include "results/node_list.h"
#include "results/search_run.h"
#include "settings/national.h"
#include "settings/national_dates.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

constexpr std::string_view kLastWriteLabel = "  Last Write:  ";
constexpr std::string_view kLastAccessLabel = "  Last Access: ";
constexpr std::string_view kCreationLabel = "  Creation:    ";

// A ready-made text wins over the number, which is formatted only when the text is empty.
std::string SizeText(const std::string& text, uint64_t value) {
  return text.empty() ? UtMakeNumber(value, GroupSeparator()) : text;
}

std::string DateLine(std::string_view label, const FileStamp& stamp) {
  return std::string(label) + FormatFileDateTime(stamp.date, stamp.time);
}

// As "%20s" does: blanks before a shorter text, a longer one whole.
std::string RightAligned(const std::string& text) {
  constexpr std::size_t kWidth = 20;
  // "1,234" gets 15 blanks in front; a text of 20 characters or more is not cut.
  return text.size() >= kWidth ? text : std::string(kWidth - text.size(), ' ') + text;
}

FileStamp Stamp(FDATE date, FTIME time) { return FileStamp{date, time}; }

// Stops at the first refused line; the lines added before it stay in the list.
int AppendAll(OutputList& output, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (!output.AppendOutputLine(line)) return 0;
  }
  return 1;
}

}  // namespace

void AppendOccurrenceLine(std::string& out, uint64_t line_number, uint64_t offset) {
  // "%s %4.0lu  at Offset (DEC/HEX): %8.0lu / %6.0lX": precision 0 shows 0 as blanks.
  out.append(kOccurrenceLead);
  out.push_back(' ');
  AppendNumber(out, line_number, 4, 10, true);
  out.append("  at Offset (DEC/HEX): ");
  AppendNumber(out, offset, 8, 10, true);
  out.append(" / ");
  AppendNumber(out, offset, 6, 16, true);
}

std::string OccurrenceLine(uint64_t line_number, uint64_t offset) {
  std::string line;
  AppendOccurrenceLine(line, line_number, offset);
  return line;
}

void AppendCountLine(std::string& out, uint64_t count) {
  AppendNumber(out, count);
  // The second blank in the singular stands where the plural has its "s", so both endings are
  // equally long.
  out.append(count == 1 ? " Occurence  found" : " Occurences found");
}

std::string CountLine(uint64_t count) {
  std::string line;
  AppendCountLine(line, count);
  return line;
}

std::string ReplacementLine(std::string_view shown_replacement, bool written) {
  std::string line(shown_replacement);
  if (!written) {
    line += ' ';
    line += kNotReplacedMark;
  }
  return line;
}

std::string TextSearchSizeLine(const FileJob& job) {
  return "File Size: " + SizeText(job.size_text, job.size) +
         " / Allocated on Disk: " + SizeText(job.allocated_text, job.allocated);
}

std::string FileSearchSizeLine(const FileJob& job) {
  return "File Size: " + RightAligned(SizeText(job.size_text, job.size)) +
         " / Allocated on Disk: " + RightAligned(SizeText(job.allocated_text, job.allocated));
}

// An unknown kind yields an empty list, which WriteDateLines reports as success because no line
// was refused.
std::vector<std::string> DateLines(int32_t date_kind, const FileStamp& last_write,
                                   const FileStamp& last_access, const FileStamp& creation) {
  const std::string write = DateLine(kLastWriteLabel, last_write);
  const std::string access = DateLine(kLastAccessLabel, last_access);
  const std::string created = DateLine(kCreationLabel, creation);
  switch (date_kind) {
    case kDateLastWrite: return {write, access, created};
    case kDateLastAccess: return {access, write, created};
    case kDateCreation: return {created, write, access};
    default: return {};
  }
}

int WriteDateLines(SearchRun& session, const FileJob& job) {
  return AppendAll(session.output, DateLines(session.state.size_date.date_kind, job.last_write,
                                             job.last_access, job.creation));
}

// A node keeps each date and time as separate fields; they are paired into stamps here so that
// both overloads share DateLines.
int WriteDateLines(SearchRun& session, const ListNode& node) {
  const NodeFields& f = node.fields;
  return AppendAll(session.output,
                   DateLines(session.state.size_date.date_kind, Stamp(f.fdateLastWrite, f.ftimeLastWrite),
                             Stamp(f.fdateLastAccess, f.ftimeLastAccess),
                             Stamp(f.fdateCreation, f.ftimeCreation)));
}

void AddFileHeader(const SearchRun& session, const FileJob& job, LineBlock& block) {
  const SizeDateCriteria& criteria = session.state.size_date;
  block.Append(job.context.file_name, job.host_path);
  if (criteria.size_on != 0) block.Append(TextSearchSizeLine(job));
  if (criteria.date_on != 0) {
    for (const std::string& line : DateLines(criteria.date_kind, job.last_write, job.last_access, job.creation)) {
      block.Append(line);
    }
  }
  if (criteria.only_8_3 != 0 && job.not_8_3 != 0) block.Append(kNot83Line);
}

FileRecord FileRecordOf(const FileJob& job) {
  FileRecord record;
  record.host_path = job.host_path;
  record.dos_name = job.context.file_name;
  // Size and stamps are copied only when the size is known and the mode is not 0. Otherwise they
  // keep their defaults and details_known is false, so a reader must test it before using them;
  // the mode itself is copied either way.
  record.details_known = job.size_known && job.mode != 0;
  record.mode = job.mode;
  if (record.details_known) {
    record.size = job.size;
    record.allocated = job.allocated;
    record.stamps = job.exact;
  }
  return record;
}

// A session without a sink counts as one whose results go to the output list.
bool SinkTakesResults(const SearchRun& session) { return session.sink && session.sink->TakesResults(); }

void ShowFoundFile(SearchRun& session, const FileJob& job) {
  session.view().AddFoundFile(job);
  session.view().AddToResultsFolder(job.context.file_name, job.host_path);
}

int WriteFileHeader(SearchRun& session, const FileJob& job) {
  OutputList& output = session.output;
  const SizeDateCriteria& criteria = session.state.size_date;
  const std::string& name = job.context.file_name;
  // The file line goes first: when it is refused, the file does not reach the view either. A
  // refusal further down returns 0 too, but by then the file is shown and the lines already added
  // stay.
  if (!output.AppendFileLine(name, job.host_path)) return 0;
  session.view().AddFoundFile(job);
  session.view().AddToResultsFolder(name, job.host_path);
  if (criteria.size_on != 0 && !output.AppendOutputLine(TextSearchSizeLine(job))) return 0;
  if (criteria.date_on != 0 && !WriteDateLines(session, job)) return 0;
  if (criteria.only_8_3 != 0 && job.not_8_3 != 0 && !output.AppendOutputLine(kNot83Line)) return 0;
  return 1;
}

}  // namespace vyx
