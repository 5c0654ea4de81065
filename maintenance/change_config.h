// The rewrite of CONFIG.SYS in a maintenance run that removes missing
// directories. Phase 0 (read) saves CONFIG.SYS to the save file when it is
// to be overwritten, and reads its lines; phase 1 (replace) puts the new
// value of one checked statement into its line; phase 2 (write) writes the
// lines to the output file or over CONFIG.SYS. Every file is written to a
// temporary file beside it and renamed into place, so a failure at any step
// leaves a complete file: the old one, or the new one.
#pragma once

#include <string>
#include <vector>

namespace vyx {

struct ConfigSysRequest;
struct SearchContext;

// The lines of CONFIG.SYS in file order, each with its own line end.
using ConfigLines = std::vector<std::string>;

// True when the request rewrites CONFIG.SYS itself: overwriting is chosen
// and the statements come from a file (never from the environment).
bool OverwritesConfigSys(const ConfigSysRequest& request);

// Performs the phase context.config_phase names (0 read, 1 replace, 2
// write) for the request context.request, whose szConfigSys is the file
// read. Phase 1 replaces the line of occurrence context.occurrence of
// context.statement when its value is context.old_value, by the line up to
// its "=" followed by context.new_value (its CR LF becomes LF in a line
// that ended in LF alone). Nonzero on success; 0 after the failure was
// reported, with the lines emptied.
int ChangeConfig(SearchContext& context, ConfigLines& lines);

// Phase 2: writes the lines, exactly as held, to CONFIG.SYS (when
// OverwritesConfigSys) or to szFile, and empties them; a new file of the
// environment's text is readable by its owner only. 1, or 0 after the open
// error was reported (nothing written).
int WriteConfigLines(ConfigLines& lines, const ConfigSysRequest& request);

// The lines of a CONFIG.SYS text: each runs up to and including its line
// feed; a last line without one is taken whole, except a lone end-of-file
// mark (0x1A), which is dropped.
ConfigLines SplitConfigLines(std::string_view data);

}  // namespace vyx
