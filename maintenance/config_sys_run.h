// The CONFIG.SYS path check: run by the search driver in place of a file
// search when ConfigSysRequest::iMaintenance is 1, after the report head.
// Each chosen statement is checked occurrence by occurrence by the path
// list walk (its report lines go to the output list); with iChange 1 the
// missing directories are removed and a new CONFIG.SYS is written, to
// szFile or, after the old one was saved to szFile (or, when that exists,
// to the next free "<szFile>.N", which the report names), over CONFIG.SYS.
#pragma once

#include <string_view>

namespace vyx {

class SearchRun;
struct SearchContext;

// The run. context.request is the record, context.config_sys_name the
// CONFIG.SYS to check (kEnvironmentConfigSys: the environment's text, which
// is never overwritten: the new text goes to szFile, and the report says
// so). context.walk_mode is set to the check. The request's iFailed tells
// whether a step failed (a file that could not be read, saved or written,
// a statement that could not be changed); szSavedFile names the save.
void ConfigSysRun(SearchRun& session, SearchContext& context);

// The dialog's question before a run that writes to file: when file exists
// (also a read-only one), whether to go on. True when it does not exist or
// the answer is Yes.
bool ConfirmSaveFile(std::string_view file);

}  // namespace vyx
