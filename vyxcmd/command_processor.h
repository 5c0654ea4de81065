// The command processor stand-in: runs the command lines that the desktop's
// command processors (CMD.EXE, COMMAND.COM) ran, on Linux. A line holds
// commands joined by "&", "&&" and "||"; each command is split into words
// (platform/command_line.h); the first word names a built-in (copy, del,
// dir, ...), a command file, or a program, which is started from an
// argument vector and waited for. Operands that are DOS paths of a mapped
// drive become host paths; operand marks become the exact host paths
// handed over by the program that started the session. Nothing is ever
// passed to a shell.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// An operand handed over exactly: the text shown for it and its host path.
struct ExactOperand {
  std::string shown;
  std::string host;
};

class CommandProcessor {
 public:
  explicit CommandProcessor(std::vector<ExactOperand> operands = {});

  // Runs the commands of one line. Returns the exit code of the last
  // command run (also kept as the error level).
  int RunLine(std::string_view line);

  // Runs a command file with its arguments (%1 to %9, %* in its lines): a
  // file whose first line opens with "/*" as a REXX program (its commands
  // come back to RunLine), any other line by line.
  int RunCommandFile(const std::string& host_path, const std::vector<std::string>& args);

  // Prompts and runs the lines read from in until EXIT or the end of input.
  void Interactive(std::FILE* in);

  bool exit_requested() const { return exit_requested_; }
  int error_level() const { return error_level_; }

  // The prompt: the current directory in DOS form (its host form when no
  // drive maps it) and ">".
  std::string Prompt() const;

  // A word as a program gets it: operand marks filled with exact host
  // paths, else a DOS path of a mapped drive as its host path, else as it is.
  std::string HostOperand(std::string_view word) const;

  // Text as it is shown: operand marks filled with their shown texts.
  std::string ShownText(std::string_view text) const;

  // Starts argv and waits for it; its exit code (127 when it cannot start,
  // with a message).
  int RunProgram(const std::vector<std::string>& argv);

  // Writes text to standard output or error (flushed, so that it comes
  // before the output of programs started afterwards).
  void Say(std::string_view text) const;
  void Complain(std::string_view text) const;

  // Changes the current directory (a DOS path of a mapped drive, or a host
  // path); 0, or 1 after a message.
  int ChangeDirectory(std::string_view operand);

  bool echo_on = true;      // command file lines are shown before they run
  bool exit_requested_ = false;
  std::vector<std::string> batch_args;  // %0 to %9 while a command file runs; empty otherwise

 private:
  int RunCommand(std::string_view command);
  int RunNamed(const std::string& name, const std::vector<std::string>& args);
  std::string SubstituteBatchArgs(std::string_view text) const;

  std::vector<ExactOperand> operands_;
  int error_level_ = 0;
};

}  // namespace vyx
