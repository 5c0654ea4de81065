/*
 * Runs command lines from a prompt or a command file. RunLine splits a line into joined commands,
 * RunCommand treats echo and fills in batch arguments, and then either a built-in runs or RunNamed
 * changes the drive, runs a command file or starts a program. RunCommandFile sends its lines back
 * through RunLine, so command files can call each other. Three pieces of state tie this together:
 * the error level decides what runs after "&&" and "||", the exit flag stops the loops, and
 * batch_args is replaced for the length of a file and then restored.
 */
#include "vyxcmd/command_processor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "platform/case_lookup.h"
#include "platform/command_line.h"
#include "platform/current_dir.h"
#include "platform/drives.h"
#include "platform/paths.h"
#include "platform/spawn.h"
#include "vyxcmd/builtins.h"
#include "vyxcmd/rexx_host.h"

namespace vyx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// "name" at the start of text followed by a blank, end, or (for echo) "." or ":".
bool StartsWithWord(std::string_view text, std::string_view name, bool echo_forms = false) {
  // The character after the name must end the word, so "remove" is not taken for "rem". With
  // echo_forms, "echo.text" matches as well.
  if (text.size() < name.size() || !EqualsIgnoringAsciiCase(text.substr(0, name.size()), name)) return false;
  if (text.size() == name.size()) return true;
  const char next = text[name.size()];
  return IsBlank(next) || (echo_forms && (next == '.' || next == ':'));
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

std::string FirstBytes(const std::string& host_path, std::size_t count) {
  std::ifstream in(host_path, std::ios::binary);
  std::string head(count, '\0');
  in.read(head.data(), static_cast<std::streamsize>(count));
  // Cuts the buffer to the bytes really read: a shorter file gives a shorter string, and one that
  // can't be opened gives an empty string.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

// A command file: a regular file named *.CMD or *.BAT that is no ELF
// program and no "#!" script.
bool IsCommandFile(const std::string& host_path) {
  struct stat st{};
  if (stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!EndsWithIgnoringCase(host_path, ".cmd") && !EndsWithIgnoringCase(host_path, ".bat")) return false;
  const std::string head = FirstBytes(host_path, 4);
  // The literal is split because "E" is a hex digit and would otherwise be read as part of the
  // "\x7f" escape.
  return !head.starts_with("#!") && !head.starts_with("\x7f" "ELF");
}

}  // namespace

CommandProcessor::CommandProcessor(std::vector<ExactOperand> operands) : operands_(std::move(operands)) {}

void CommandProcessor::Say(std::string_view text) const {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void CommandProcessor::Complain(std::string_view text) const {
  // Standard output is flushed first so that earlier output comes before the message when both
  // streams go to the same place.
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::string CommandProcessor::Prompt() const {
  std::string host = ".";
  // With a null buffer getcwd allocates the result, which has to be freed here. If it fails, the
  // prompt falls back to ".".
  if (char* cwd = getcwd(nullptr, 0)) {
    host = cwd;
    std::free(cwd);
  }
  // The "cd" built-in removes the last character of this string to show the directory, so the
  // prompt must keep ending in exactly one extra character.
  return HostToDos(host).value_or(host) + ">";
}

std::string CommandProcessor::HostOperand(std::string_view word) const {
  std::vector<std::string> hosts;
  for (const ExactOperand& operand : operands_) hosts.push_back(operand.host);
  return HostWord(word, hosts);
}

std::string CommandProcessor::ShownText(std::string_view text) const {
  std::vector<std::string> shown;
  for (const ExactOperand& operand : operands_) shown.push_back(operand.shown);
  return FillOperandMarks(text, shown);
}

// With the arguments "one" and "two" after the file path, "%1-%*-%%-%5" becomes "one-one two-%-":
// a missing argument gives nothing. Only one digit is read, so "%10" is %1 followed by "0". A "%"
// before any other character, or at the end, stays. Outside a command file the text is returned
// unchanged, "%%" included.
std::string CommandProcessor::SubstituteBatchArgs(std::string_view text) const {
  if (batch_args.empty()) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[i + 1];
    if (next >= '0' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '0');
      if (index < batch_args.size()) out += batch_args[index];
      ++i;
    } else if (next == '*') {
      for (std::size_t a = 1; a < batch_args.size(); ++a) {
        if (a > 1) out += ' ';
        out += batch_args[a];
      }
      ++i;
    } else if (next == '%') {
      out += '%';
      ++i;
    } else {
      out += '%';
    }
  }
  return out;
}

// argv must not be empty, because its first element names the program in the message.
int CommandProcessor::RunProgram(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  const auto pid = Spawn(argv);
  if (!pid) {
    Complain(argv.front() + ": " +
             (pid.error() == ENOENT ? std::string("not a command, a command file or a program")
                                    : std::string(std::strerror(pid.error()))));
    error_level_ = 127;
    return error_level_;
  }
  error_level_ = WaitForExit(*pid);
  return error_level_;
}

int CommandProcessor::ChangeDirectory(std::string_view operand) {
  const std::string host = HostOperand(operand);
  if (chdir(host.c_str()) != 0) {
    // The message shows the operand as typed, not the host path it was turned into.
    Complain("cd: " + std::string(operand) + ": " + std::strerror(errno));
    return 1;
  }
  return 0;
}

int CommandProcessor::RunLine(std::string_view line) {
  const std::string_view text = SkipBlanks(line);
  // A remark is the whole line: its "&" joins nothing.
  if (StartsWithWord(SkipBlanks(text.starts_with('@') ? text.substr(1) : text), "rem")) return error_level_;
  for (const CommandPart& part : SplitCommands(line)) {
    // After an exit the remaining commands of the line are dropped.
    if (exit_requested_) break;
    // A skipped command leaves the error level alone, so the next join still tests the last
    // command that ran: in "a && b || c" a failing a skips b and runs c.
    if (part.join == CommandJoin::IfOk && error_level_ != 0) continue;
    if (part.join == CommandJoin::IfFailed && error_level_ == 0) continue;
    error_level_ = RunCommand(part.text);
  }
  return error_level_;
}

int CommandProcessor::RunCommand(std::string_view command) {
  command = SkipBlanks(command);
  if (command.starts_with('@')) command = SkipBlanks(command.substr(1));
  // Echo is handled on the raw text, before it is split into words, so that its blanks and quotes
  // are shown as typed.
  if (StartsWithWord(command, "echo", true)) {
    std::string_view rest = command.substr(4);
    if (!rest.empty() && (rest.front() == '.' || rest.front() == ':')) {
      rest.remove_prefix(1);
      Say(ShownText(SubstituteBatchArgs(rest)) + "\n");  // "echo." also shows an empty line
      return 0;
    }
    rest = SkipBlanks(rest);
    // The text is tested before arguments are filled in, so "echo %1" shows "on" when that is the
    // argument and doesn't switch the state.
    const std::optional<std::string> shown = EchoText(rest, echo_on);
    if (!shown) {
      echo_on = EqualsIgnoringAsciiCase(rest, "on");
      return 0;
    }
    Say(ShownText(SubstituteBatchArgs(*shown)) + "\n");
    return 0;
  }
  std::vector<CommandWord> words = SplitWords(command);
  // An empty command keeps the error level, because RunLine stores whatever is returned here.
  if (words.empty()) return error_level_;
  // Arguments are filled in after the split, so one that holds blanks, such as "my file", stays a
  // single word.
  for (CommandWord& word : words) word.text = SubstituteBatchArgs(word.text);
  const std::string name = words.front().text;
  words.erase(words.begin());
  // A first word with an operand mark stands for an exact operand, so it is never looked up as a
  // built-in.
  if (!HasOperandMark(name) && IsBuiltin(name)) return RunBuiltin(*this, name, words);
  std::vector<std::string> args;
  for (const CommandWord& word : words) args.push_back(HostOperand(word.text));
  return RunNamed(name, args);
}

int CommandProcessor::RunNamed(const std::string& name, const std::vector<std::string>& args) {
  if (!HasOperandMark(name) && name.size() == 2 && name[1] == ':') {
    // "D:" makes drive D current: its current directory becomes this one's.
    const std::optional<std::string> dir = CurrentDirectory(name[0]);
    if (!dir) {
      Complain("The drive " + name + " is not mapped.");
      return 1;
    }
    // The directory of the new drive was fetched above, and the process moves there only once the
    // drive change has succeeded.
    if (SetCurrentDrive(name[0]) != 0) return 1;
    return ChangeDirectory(*dir);
  }
  const std::string program = HostOperand(name);
  if (program.empty()) {
    Complain("No program named.");
    return 1;
  }
  // Command files run inside this process, so a "cd" or "set" in them stays in effect for the
  // caller afterwards.
  if (IsCommandFile(program)) return RunCommandFile(program, args);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv);
}

int CommandProcessor::RunCommandFile(const std::string& host_path, const std::vector<std::string>& args) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) {
    Complain(host_path + ": " + std::strerror(errno));
    error_level_ = 1;
    return error_level_;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The file is read whole before its first line runs, so a command that changes or deletes the
  // file doesn't affect the lines still to come.
  const std::string text = buffer.str();
  if (text.starts_with("/*")) {
    // A REXX program's commands are its own: no %1 of a calling file in them.
    const std::vector<std::string> saved_args = std::exchange(batch_args, {});
    error_level_ = RunRexxFile(*this, host_path, args);
    batch_args = saved_args;
    return error_level_;
  }
  // The caller's arguments are kept aside and put back after the loop, so a file that calls
  // another finds its own %1 again. %0 is the host path of the file.
  const std::vector<std::string> saved_args = batch_args;
  batch_args = {host_path};
  batch_args.insert(batch_args.end(), args.begin(), args.end());
  std::istringstream lines(text);
  std::string line;
  while (!exit_requested_ && std::getline(lines, line)) {
    // Files with CR LF line ends leave a CR that would otherwise become part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view trimmed = SkipBlanks(line);
    if (trimmed.empty() || trimmed.starts_with(':')) continue;  // empty lines and labels
    // The line is shown before its arguments are filled in, so "%1" appears as written.
    if (echo_on && !trimmed.starts_with('@')) Say(Prompt() + std::string(trimmed) + "\n");
    RunLine(line);
  }
  batch_args = saved_args;
  // This is the level left by the last command; a file without commands returns the level it
  // started with.
  return error_level_;
}

void CommandProcessor::Interactive(std::FILE* in) {
  while (!exit_requested_) {
    Say("\n" + Prompt());
    std::string line;
    // An int, so that EOF stays distinct from every byte value.
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
    // End of input on an empty line ends the session, but text without a final line break is still
    // run once before the loop is left.
    if (c == EOF && line.empty()) {
      Say("\n");
      return;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RunLine(line);
    if (c == EOF) return;
  }
}

}  // namespace vyx
