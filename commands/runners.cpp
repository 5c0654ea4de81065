/*
 * Writes command lines for command processor sessions and launches them. The text functions only
 * assemble a SessionText; the launchers check their input, ask for arguments where needed, and
 * pass that text with a CommandProcessorRef to StartProgram in mode kStartProcessor. Most texts
 * name their command twice, once for echo to show and once to run, so both halves must stay alike.
 */
#include "commands/runners.h"

#include <string>

#include "commands/program_starter.h"
#include "platform/case_lookup.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Only the text is upper-cased, so the extension must be given in capitals. It matches anywhere:
// "OLD.CMD.TXT" contains ".CMD".
bool Contains(std::string_view text, std::string_view extension) {
  std::string upper(text);
  for (char& ch : upper) ch = AsciiUpper(ch);
  return upper.find(extension) != std::string::npos;
}

}  // namespace

SessionText BatchRunText(std::string_view file, std::string_view host) {
  SessionText t;
  // Both AddOperand calls pass the same pair, so they write the same mark and the session receives
  // one operand.
  t.Add(kSessionHead).AddOperand(file, host).Add(kSessionMiddle).AddOperand(file, host).Add(kSessionTail);
  return t;
}

SessionText ResultFileRunText(std::string_view file, std::string_view host, std::string_view args) {
  SessionText t;
  t.Add(kSessionHead).AddOperand(file, host).Add(" ").Add(args).Add(" ").Add(kSessionMiddle);
  t.AddOperand(file, host).Add(" ").Add(args).Add(kSessionTail);
  return t;
}

SessionText BatFileRunText(std::string_view file, std::string_view host, std::string_view args) {
  SessionText t;
  // No echo pieces here: the file runs once, behind the bare keep switch.
  t.Add(kSessionKeepSwitch).Add(" ").AddOperand(file, host).Add(" ").Add(args);
  return t;
}

SessionText ExecutorText(std::string_view command, std::string_view entry, std::string_view entry_host,
                         std::string_view operand) {
  SessionText t;
  // Pass 0 writes the line behind echo, pass 1 writes it again to be run. With command "copy" and
  // operand "D:\NEW" each pass adds copy, the quoted mark 0 and D:\NEW.
  for (int pass = 0; pass < 2; ++pass) {
    t.Add(pass == 0 ? kSessionHead : kSessionMiddle);
    t.Add(command).Add(" \"").AddOperand(entry, entry_host).Add("\" ").Add(operand);
  }
  t.Add(kSessionTail);
  return t;
}

int RunBatchFile(CommandContext& c, std::string_view file, std::string_view host) {
  if (file.empty() || host.empty()) {
    ErrorBox("No batch file to run");
    return 0;
  }
  const int started = StartProgram(c, CommandProcessorRef("CMD.EXE"), "VYX V7.5c Batch File Executer",
                                   BatchRunText(file, host), kStartProcessor);
  if (!started) ErrorBoxFormat("DosStartSession error. Make sure %s is included in your path.", "CMD.EXE");
  return started;
}

int RunResultFile(CommandContext& c, std::string_view file, std::string_view host) {
  // The question comes before the extension is looked at. A cancel leaves the arguments remembered
  // from an earlier run untouched.
  const std::optional<std::string> args = c.ui.AskBatchArguments(file);
  if (args) c.records.batch_args = *args;
  // Tested before ".BAT", so a name holding both runs under CMD.EXE.
  if (Contains(file, ".CMD")) {
    if (!args) {
      ErrorBox("You canceled running the .CMD batch file.");
      return 0;
    }
    return StartProgram(c, CommandProcessorRef("CMD.EXE"), "", ResultFileRunText(file, host, *args), kStartProcessor);
  }
  if (Contains(file, ".BAT")) {
    if (!args) {
      ErrorBox("You canceled running the .BAT batch file.");
      return 0;
    }
    return StartProgram(c, CommandProcessorRef("COMMAND.COM"), "", BatFileRunText(file, host, *args),
                        kStartProcessor);
  }
  return 0;
}

int ExecuteCommand(CommandContext& c, const CommandExecRecord& record) {
  if (record.command.empty()) {
    ErrorBox("Please enter a valid DOS command!");
    return 0;
  }
  // Without an exact host path nothing is run; the shown entry is not turned back into a path.
  if (!record.entry_host) {
    ErrorBoxFormat(kNoExactFile, record.entry.c_str());
    return 0;
  }
  const int started = StartProgram(c, CommandProcessorRef("CMD.EXE"), "",
                                   ExecutorText(record.command, record.entry, *record.entry_host, record.operand),
                                   kStartProcessor);
  if (!started) ErrorBoxFormat("DosStartSession error. Make sure %s is included in your path.", "CMD.EXE");
  return started;
}

}  // namespace vyx
