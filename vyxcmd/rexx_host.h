// REXX command files under Regina REXX, run inside the command processor
// stand-in: the program's commands go to the environment "CMD", whose
// handler runs each command string through the stand-in (RunLine), never
// through a shell. Its return code becomes the REXX variable RC.
#pragma once

#include <string>
#include <vector>

namespace vyx {

class CommandProcessor;

// Runs the REXX program host_path with args (joined by blanks into its one
// argument string, as the desktop passed it). Returns the program's return
// code (0 when it returns none), or 1 after a message when REXX cannot run
// it.
int RunRexxFile(CommandProcessor& processor, const std::string& host_path, const std::vector<std::string>& args);

// True when this build can run REXX programs.
bool RexxAvailable();

}  // namespace vyx
