// The walk over a ";"-separated directory list: fetch the list (an
// environment variable, or a statement of CONFIG.SYS), split it into items
// and apply the action of the walk mode (SearchContext::walk_mode) to each:
//   kWalkSearch         search the item's directory tree,
//   kWalkInPathTest     set context.found when the item is context.directory
//                       (case ignored), ending the walk,
//   kWalkConfigSysCheck report the items that do not exist and, when asked,
//                       remove them from the statement's value.
// Report lines are appended to the output list; a set sErr ends the walk
// after the current item.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vyx {

class SearchRun;
struct SearchContext;

// What the walk does with the items, beyond its own reports.
struct PathWalkActions {
  // Searches one directory tree of the list (the search driver's step for
  // one environment element), with the item's drive text ("C:", "?:" for an
  // item beginning with a backslash) and the item. Mode kWalkSearch.
  std::function<void(std::string_view driveText, std::string_view item)> search_directory;

  // Mode kWalkConfigSysCheck with iChange 1, when a statement lost items:
  // the replace phase of the CONFIG.SYS rewrite, called with
  // context.old_value (the value as read), context.new_value (without the
  // removed items, ending in CR LF), context.occurrence and
  // context.config_phase = 1 set. May be empty.
  std::function<int(SearchContext& context)> change_config;

  // Mode kWalkConfigSysCheck: 1 removes missing items ("Removed"), 0 only
  // reports them ("Would remove").
  int32_t iChange = 0;
};

// Fetches the list of the walk mode and walks it. Mode kWalkSearch reads
// the variable named by state.pszEnvironment (upper-cased in place; LIBPATH
// comes from CONFIG.SYS); the other modes read the statement
// context.statement from CONFIG.SYS (context.config_sys_name, else
// ConfigSysName()): its last occurrence in mode kWalkInPathTest, every
// occurrence in file order in mode kWalkConfigSysCheck. A missing variable
// or statement is reported. False when CONFIG.SYS could not be read (after
// the message), else true.
bool WalkPathSource(SearchRun& session, SearchContext& context, const PathWalkActions& actions);

// Walks one list value with the action of context.walk_mode. Empty items
// are skipped; an item with a leading or inner blank is skipped; trailing
// blanks and one trailing backslash are not part of the directory named.
// The CONFIG.SYS check judges only items that name a place on their own
// (beginning with "X:\", "\" or a "%" reference): a relative item such
// as "BIN", ".." or "C:BIN" depends on a current directory, and stays.
void WalkPathValue(SearchRun& session, std::string_view value, SearchContext& context,
                   const PathWalkActions& actions);

}  // namespace vyx
