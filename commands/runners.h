// The three launchers that hand a command line to a command processor
// session: the command file just written (Run of the command maker), a
// command file chosen in the output list, and one typed command on the
// selected entry (the command executor). Each session first shows in green
// what it runs, runs it, reminds in red that EXIT returns, and stays open.
// Files go to the session as operand marks standing for their exact host
// paths, so no file name can run anything.
#pragma once

#include <string_view>

#include "commands/command_context.h"
#include "commands/session_command_text.h"

namespace vyx {

// The parameter texts (exposed for the tests).
SessionText BatchRunText(std::string_view file, std::string_view host);
SessionText ResultFileRunText(std::string_view file, std::string_view host, std::string_view args);
SessionText BatFileRunText(std::string_view file, std::string_view host, std::string_view args);
SessionText ExecutorText(std::string_view command, std::string_view entry, std::string_view entry_host,
                         std::string_view operand);

// RunBatchFile: runs the command file `file` (host: its host path) under
// CMD.EXE with the title "VYX V7.5c Batch File Executer". 1 when started.
int RunBatchFile(CommandContext& c, std::string_view file, std::string_view host);

// RunResultFile: asks for the arguments of the ".CMD" or ".BAT" list entry
// `file` (host: its host path), then runs it under CMD.EXE or COMMAND.COM.
int RunResultFile(CommandContext& c, std::string_view file, std::string_view host);

// The command executor's Execute: runs record.command on the record's entry
// with the second operand under CMD.EXE. 1 when started.
int ExecuteCommand(CommandContext& c, const CommandExecRecord& record);

}  // namespace vyx
