// Where the console front end searches when it is given host paths (or
// nothing at all): each PATH argument, or the working directory, becomes a
// start directory of its own on the drive that holds it.
#pragma once

#include <optional>
#include <string>

namespace vyx {

class SearchSession;
struct CliOptions;

// True when the options search the PATH arguments, or the working
// directory: a search or --dirs-only without --drive, --path and --env.
bool SearchesStartPaths(const CliOptions& options);

// Makes the PATH arguments (the working directory "." without one) the
// session's start directories, each shown in DOS form through the drive
// map; a directory on no mapped drive gets a drive of its own. The message
// of the first PATH that is no existing directory, or nullopt.
std::optional<std::string> SetStartPaths(const CliOptions& options, SearchSession& session);

}  // namespace vyx
