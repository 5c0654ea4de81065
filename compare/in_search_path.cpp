/*
 * Reads the values of the chosen CONFIG.SYS statements once, in the constructor, so that later
 * queries work from the stored strings. A query cuts the file name to its directory and passes
 * that to the path list walk for one stored value after another, stopping at the first list that
 * reports it found.
 */
#include "compare/in_search_path.h"

#include <optional>

#include "maintenance/config_sys.h"
#include "maintenance/path_list_walker.h"
#include "records/search_context.h"
#include "search/search_session.h"
#include "settings/common_routines.h"

namespace vyx {

SearchPathLists::SearchPathLists(SearchSession& session, std::string_view config_name,
                                 const std::vector<std::string>& names)
    : session_(session) {
  for (const std::string& name : names) {
    // Goes in as the request and is read back as the result, so it is set anew for each name.
    int16_t occurrence = kLastOccurrence;
    const std::optional<std::string> value = GetLipPath(config_name, name, occurrence);
    if (!value) return;  // unreadable: GetLipPath has said why, and the next name would fail alike
    if (occurrence == kNoOccurrence) {
      ErrorBoxFormat("No %s is specified in your CONFIG.SYS!", name.c_str());
      continue;
    }
    values_.push_back(*value);
  }
}

int SearchPathLists::InSearchPath(std::string_view full_name) const {
  std::string directory(full_name);
  CutToDirectory(directory);
  for (const std::string& value : values_) {
    // A fresh context for each list keeps the result of one walk out of the next.
    SearchContext context;
    context.walk_mode = kWalkInPathTest;
    context.directory = directory;
    WalkPathValue(session_, value, context, PathWalkActions{});
    if (context.found == 1) return 1;
  }
  return 0;
}

}  // namespace vyx
