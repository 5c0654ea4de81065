// The rewrite of CONFIG.SYS in a maintenance run that removes missing
// directories. Phase 0 (read) reads the lines of CONFIG.SYS and, when it is
// to be overwritten, saves the text read to the save file; phase 1
// (replace) puts the new value of one checked statement into its line;
// phase 2 (write) writes the lines to the output file or over CONFIG.SYS.
// Only regular files are read and written. Every file is written to a
// temporary file beside it and renamed into place, so a failure at any step
// leaves a complete file: the old one, or the new one. An existing save
// file is never replaced: the save then goes to the next free numbered name.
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
// read. Phase 0 saves CONFIG.SYS to szFile, or to "<szFile>.N" (the first
// free N from 1) when szFile exists, and stores the name in szSavedFile.
// Phase 1 replaces the line of occurrence context.occurrence of
// context.statement when its value is context.old_value, by the line up to
// its "=" followed by context.new_value without its line end; the line
// keeps its own end (CR LF, LF, CR or none). Nonzero on success; 0 after
// the failure was reported: phases 0 and 2 with the lines emptied, phase 1
// (no line replaced) with the lines as they were.
int ChangeConfig(SearchContext& context, ConfigLines& lines);

// Phase 2: writes the lines, exactly as held, to CONFIG.SYS (when
// OverwritesConfigSys) or to szFile, and empties them; a file of the
// environment's text is readable by its owner only, also where it replaces
// one. 1, or 0 after the error was reported (nothing written).
int WriteConfigLines(ConfigLines& lines, const ConfigSysRequest& request);

// The lines of a CONFIG.SYS text, split where the statements' reader
// splits them: each runs up to and including its line end (CR LF, LF or a
// lone CR); a last line without one is taken whole, except a lone
// end-of-file mark (0x1A), which is dropped.
ConfigLines SplitConfigLines(std::string_view data);

}  // namespace vyx
