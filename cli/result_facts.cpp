/*
 * Gathers what the machine-readable outputs need beyond the list text. ReadFileFacts queries a
 * path and formats its stamps through IsoTimestamp, while ResultContextOf and SearchModeName only
 * read the session's switches. The context has to come from the same session that filled the list,
 * since ResultReader compares lines with the shown_text copied here.
 */
#include "cli/result_facts.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/files.h"
#include "platform/times.h"
#include "results/report_strings.h"
#include "search/search_session.h"

namespace vyx {

std::optional<FileFacts> ReadFileFacts(const std::string& host_path) {
  const auto entry = QueryPathInfo(host_path);
  if (!entry) return std::nullopt;
  const char* type = S_ISREG(entry->mode)   ? "file"
                     : S_ISDIR(entry->mode) ? "directory"
                     : S_ISLNK(entry->mode) ? "link"
                                            : "other";
  return FileFacts{type, entry->size, entry->allocated, IsoTimestamp(entry->write), IsoTimestamp(entry->access),
                   IsoTimestamp(entry->creation)};
}

std::string IsoTimestamp(const FileStamp& stamp) {
  // The offset of that day in the local zone.
  const std::time_t when = TimeFromFileStamp(stamp);
  std::tm local{};
  // A time of -1 means the stamp could not be converted; it then keeps its date and time and is
  // given the offset +00:00.
  const bool zoned = when != static_cast<std::time_t>(-1) && localtime_r(&when, &local) != nullptr;
  char text[64];
  // The packed time counts seconds in steps of two, so the printed seconds are even.
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", stamp.date.year(), stamp.date.month(),
                stamp.date.day(), stamp.time.hours(), stamp.time.minutes(), stamp.time.twosecs() * 2);
  const long offset = zoned ? local.tm_gmtoff : 0;
  // The sign is printed apart, so the minutes are taken from the absolute value: -12600 seconds
  // give 210 minutes and "-03:30".
  const long minutes = std::min<long>((offset < 0 ? -offset : offset) / 60, 24 * 60);
  char zone[32];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return std::string(text) + zone;
}

ResultContext ResultContextOf(const SearchSession& session) {
  ResultContext context;
  const TextSearch& ts = session.state.text_search;
  if (session.state.iSearchFilesGlobal != 0) {
    for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
      if (!ReportStringInUse(session, slot)) continue;
      context.shown_text[slot] = ts.shown_text[slot];
      context.has_replacement[slot] = ts.replace[slot] != 0;
    }
  }
  context.duplicates = session.duplicates.on != 0;
  return context;
}

const char* SearchModeName(const SearchSession& session) {
  // The first match wins, so a duplicate search that also looks for text is reported as
  // "duplicates".
  if (session.config_sys.iMaintenance == 1) return "config-check";
  if (session.duplicates.on != 0) return "duplicates";
  if (session.state.extremes.on != 0) return "extreme";
  if (session.state.iDirSearch != 0) return "dirs-only";
  if (session.state.iSearchFilesGlobal != 0) return "text";
  return "files";
}

}  // namespace vyx
