/*
 * Checks the path lists of the chosen statements and, with iChange 1, wraps that check in a
 * rewrite of the file. ChangeConfig then runs in phase 0 before the first statement, in phase 1
 * from the walk for each value that lost items, and in phase 2 after the last, all sharing one
 * ConfigLines object. Failures gather in the request's iFailed.
 */
#include "maintenance/config_sys_run.h"

#include <optional>
#include <string>

#include "maintenance/change_config.h"
#include "maintenance/path_list_walker.h"
#include "platform/config_sys_source.h"
#include "platform/desktop_port.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "records/request_records.h"
#include "records/search_context.h"
#include "results/search_run.h"

namespace vyx {
namespace {

// What the report says about statements that come from the environment.
void EnvironmentLines(SearchRun& s, const ConfigSysRequest& r) {
  s.output.AppendOutputLine("  No CONFIG.SYS file: the statements come from the environment.");
  if (r.iChange == 1) {
    s.output.AppendOutputLine("  The environment is not changed; only the new file " + r.szFile + " is written.");
  }
}

}  // namespace

void ConfigSysRun(SearchRun& s, SearchContext& context) {
  if (context.request == nullptr) return;
  ConfigSysRequest& r = *context.request;
  r.szConfigSys = context.config_sys_name;
  r.iFailed = 0;
  // Cleared so that a name found after phase 0 comes from this run.
  r.szSavedFile.clear();
  context.walk_mode = kWalkConfigSysCheck;
  context.found = 0;
  if (IsEnvironmentConfigSys(r.szConfigSys)) EnvironmentLines(s, r);

  ConfigLines lines;
  if (r.iChange == 1) {
    context.config_phase = 0;
    if (ChangeConfig(context, lines) == 0) {
      r.iFailed = 1;
      return;
    }
    if (!r.szSavedFile.empty() && r.szSavedFile != r.szFile) {
      s.output.AppendOutputLine("  " + r.szFile + " already exists: the old CONFIG.SYS is saved to " +
                                r.szSavedFile + ".");
    }
  }
  PathWalkActions actions;
  actions.iChange = r.iChange;
  // The walk sets config_phase to 1 before calling this and ignores the result, so a failure has
  // to be noted here.
  actions.change_config = [&lines, &r](SearchContext& c) {
    const int done = ChangeConfig(c, lines);
    if (done == 0) r.iFailed = 1;
    return done;
  };
  for (const std::string& name : r.statements) {
    if (s.state.stop.sErr != 0) break;
    context.statement = name;
    // An unreadable file marks the run as failed, but the loop still tries the next name.
    if (!WalkPathSource(s, context, actions)) r.iFailed = 1;
  }
  if (r.iChange == 1) {
    context.config_phase = 2;
    if (ChangeConfig(context, lines) == 0) r.iFailed = 1;
  }
}

bool ConfirmSaveFile(std::string_view file) {
  const std::optional<std::string> host = DosToHost(file);
  // A name with no host path, or one the query fails on, raises no question.
  if (!host || !QueryPathInfo(*host)) return true;
  const std::string text = "File " + std::string(file) +
                           " already exists. If you don't want to overwrite it, specify another one.";
  return Desktop().Ask("VYX V7.5c", text, Buttons::YesNo, Look(BoxIcon::Warning)) == Answer::Yes;
}

}  // namespace vyx
