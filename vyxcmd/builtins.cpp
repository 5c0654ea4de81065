/*
 * Carries out the built-in commands: RunBuiltin does the screen, directory, environment and exit
 * commands itself and passes the remaining names to FileBuiltinCommand, which only builds an
 * argument vector for a host program. Parse sorts the words into switches and operands first, and
 * the processor turns each operand into its host form. A usage mistake comes back as text in the
 * error member, which RunBuiltin prints before it returns 1. What outlasts a command is kept in
 * the processor (the exit flag) or in the process itself (environment and current directory).
 */
#include "vyxcmd/builtins.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/case_lookup.h"
#include "platform/host_path.h"
#include "vyxcmd/command_processor.h"

extern char** environ;

namespace vyx {
namespace {

// A name added to either table also needs a branch in RunBuiltin or FileBuiltinCommand, because a
// name that matches no branch ends as a syntax error. "echo" is listed here, but
// CommandProcessor::RunCommand handles it before it looks up built-ins.
constexpr std::string_view kFileBuiltins[] = {"copy", "xcopy", "del", "erase", "move", "ren",
                                              "rename", "md", "mkdir", "rd", "rmdir", "type", "dir"};
constexpr std::string_view kOwnBuiltins[] = {"echo", "cd", "chdir", "cls", "exit", "rem", "set", "pause"};

bool Is(std::string_view name, std::string_view builtin) { return EqualsIgnoringAsciiCase(name, builtin); }

// The length limit separates switches from host paths: "/S" and "/-P" are switches, while "/tmp",
// with four characters, is an operand. A quoted word is an operand whatever its text.
bool IsSwitch(const CommandWord& word) {
  const std::string& t = word.text;
  if (word.quoted || t.size() < 2 || t.size() > 3 || t[0] != '/') return false;
  for (std::size_t i = 1; i < t.size(); ++i) {
    const char c = t[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '?' || c == '-')) return false;
  }
  return true;
}

struct Parsed {
  std::vector<std::string> operands;  // host forms
  std::string switches;               // the switch letters, upper-cased
};

Parsed Parse(const CommandProcessor& processor, const std::vector<CommandWord>& words) {
  Parsed parsed;
  for (const CommandWord& word : words) {
    if (IsSwitch(word)) {
      // Letters of all switches run together, so "/S /Q" and "/sq" both give "SQ", and Has needs
      // to look for a single capital letter only.
      for (std::size_t i = 1; i < word.text.size(); ++i) parsed.switches += AsciiUpper(word.text[i]);
    } else {
      parsed.operands.push_back(processor.HostOperand(word.text));
    }
  }
  return parsed;
}

bool Has(const Parsed& parsed, char letter) { return parsed.switches.find(letter) != std::string::npos; }

// The "--" goes in even when there are no operands, so a bare "dir" becomes "ls -l --". The head
// is taken by value, which leaves the caller's vector unchanged.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& operands) {
  head.push_back("--");
  head.insert(head.end(), operands.begin(), operands.end());
  return head;
}

constexpr const char* kSyntax = "The syntax of the command is incorrect.";

int SetCommand(CommandProcessor& processor, const std::vector<CommandWord>& words) {
  std::string text;
  // The words are joined again with single blanks, because a value may hold several of them: "set
  // A=b c" gives the text "A=b c".
  for (const CommandWord& word : words) {
    if (!text.empty()) text += ' ';
    text += word.text;
  }
  const std::size_t equals = text.find('=');
  // Without "=" the text is a prefix to list by, in any case: "set pa" shows PATH and its value.
  // An empty text shows the whole environment, and a prefix that matches nothing still returns 0.
  if (equals == std::string::npos) {
    for (char** e = environ; e && *e; ++e) {
      const std::string_view entry(*e);
      if (text.empty() || (entry.size() >= text.size() && EqualsIgnoringAsciiCase(entry.substr(0, text.size()), text))) {
        processor.Say(std::string(entry) + "\n");
      }
    }
    return 0;
  }
  // The first "=" divides the text, so "A=b=c" sets A to "b=c".
  const std::string name = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  if (name.empty()) {
    processor.Complain(kSyntax);
    return 1;
  }
  // An empty value removes the variable, as in "set A="; otherwise the last argument 1 lets setenv
  // replace an existing value.
  const int rc = value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
  return rc == 0 ? 0 : 1;
}

}  // namespace

bool IsBuiltin(std::string_view name) {
  for (std::string_view b : kFileBuiltins) {
    if (Is(name, b)) return true;
  }
  for (std::string_view b : kOwnBuiltins) {
    if (Is(name, b)) return true;
  }
  return false;
}

// Starts nothing itself: each branch checks the operand count before it fills argv, so a result
// with an error has an empty argv. Switches don't count as operands, and letters a branch doesn't
// ask about are ignored.
BuiltinCommand FileBuiltinCommand(const CommandProcessor& processor, std::string_view name,
                                  const std::vector<CommandWord>& words) {
  const Parsed p = Parse(processor, words);
  const std::size_t n = p.operands.size();
  BuiltinCommand out;
  const auto need = [&](bool ok) {
    if (!ok) out.error = kSyntax;
    return ok;
  };
  if (Is(name, "copy")) {
    if (!need(n == 1 || n == 2)) return out;
    std::vector<std::string> ops = p.operands;
    // The default target is added after Parse has converted the operands, so it is already in host
    // form.
    if (n == 1) ops.push_back(".");
    out.argv = With({"cp"}, ops);
  } else if (Is(name, "xcopy")) {
    if (!need(n == 1 || n == 2)) return out;
    std::vector<std::string> ops = p.operands;
    if (n == 1) ops.push_back(".");
    out.argv = With(Has(p, 'S') || Has(p, 'E') ? std::vector<std::string>{"cp", "-R"} : std::vector<std::string>{"cp"},
                    ops);
  } else if (Is(name, "del") || Is(name, "erase")) {
    if (!need(n >= 1)) return out;
    out.argv = With(Has(p, 'F') || Has(p, 'Q') ? std::vector<std::string>{"rm", "-f"} : std::vector<std::string>{"rm"},
                    p.operands);
  } else if (Is(name, "move")) {
    if (!need(n == 2)) return out;
    out.argv = With({"mv"}, p.operands);
  } else if (Is(name, "ren") || Is(name, "rename")) {
    // The new name is a name in the same directory, never a path.
    if (!need(n == 2 && words.back().text.find_first_of("/\\") == std::string::npos && !words.back().text.empty())) {
      return out;
    }
    // The new name is taken as typed and put into the directory of the converted source:
    // "/a/b.txt" with "c.txt" gives "/a/c.txt", and plain "b.txt" gives "./c.txt". A root
    // directory is replaced by an empty string so that the result doesn't begin with two slashes.
    const std::string& source = p.operands[0];
    const std::string dir = source.find('/') == std::string::npos ? "." : HostDirName(source);
    out.argv = With({"mv"}, {source, (dir == "/" ? "" : dir) + "/" + words.back().text});
  } else if (Is(name, "md") || Is(name, "mkdir")) {
    if (!need(n >= 1)) return out;
    out.argv = With({"mkdir", "-p"}, p.operands);
  } else if (Is(name, "rd") || Is(name, "rmdir")) {
    if (!need(n >= 1)) return out;
    out.argv = With(Has(p, 'S') ? std::vector<std::string>{"rm", "-r"} : std::vector<std::string>{"rmdir"}, p.operands);
  } else if (Is(name, "type")) {
    if (!need(n >= 1)) return out;
    out.argv = With({"cat"}, p.operands);
  } else if (Is(name, "dir")) {
    std::vector<std::string> head{"ls"};
    // /B wins over /W when both are given, and the long listing is the default.
    head.push_back(Has(p, 'B') ? "-1" : (Has(p, 'W') ? "-C" : "-l"));
    if (Has(p, 'A')) head.push_back("-a");
    if (Has(p, 'S')) head.push_back("-R");
    out.argv = With(head, p.operands);
  } else {
    out.error = kSyntax;
  }
  return out;
}

std::optional<std::string> EchoText(std::string_view rest, bool echo_on) {
  if (rest.empty()) return std::string(echo_on ? "ECHO is on." : "ECHO is off.");
  // Only the whole text counts, so "on" changes the state but "on time" is shown. The caller
  // compares the text again to learn which of the two it was.
  if (Is(rest, "on") || Is(rest, "off")) return std::nullopt;
  return std::string(rest);
}

// The caller stores the result as the error level, so commands that have nothing to report on
// return 0.
int RunBuiltin(CommandProcessor& processor, std::string_view name, const std::vector<CommandWord>& words) {
  if (Is(name, "rem")) return 0;
  if (Is(name, "cls")) {
    processor.Say("\x1b[H\x1b[2J");
    return 0;
  }
  if (Is(name, "exit")) {
    // The flag ends the rest of the line, the running command files and the interactive loop,
    // since each of them tests it before going on.
    processor.exit_requested_ = true;
    // The first word made of digits alone is the exit code, so "exit /b 3" returns 3. Without one
    // the error level stays as it was.
    for (const CommandWord& word : words) {
      if (!word.text.empty() && word.text.find_first_not_of("0123456789") == std::string::npos) {
        return std::atoi(word.text.c_str());
      }
    }
    return processor.error_level();
  }
  if (Is(name, "cd") || Is(name, "chdir")) {
    std::vector<CommandWord> operands;
    for (const CommandWord& word : words) {
      if (!(IsSwitch(word) && Is(word.text, "/D"))) operands.push_back(word);
    }
    if (operands.empty()) {
      // Prompt ends in ">", which is cut off here to leave the bare directory.
      processor.Say(processor.Prompt().substr(0, processor.Prompt().size() - 1) + "\n");
      return 0;
    }
    if (operands.size() != 1) {
      processor.Complain(kSyntax);
      return 1;
    }
    return processor.ChangeDirectory(operands.front().text);
  }
  if (Is(name, "set")) return SetCommand(processor, words);
  if (Is(name, "pause")) {
    processor.Say("Press Enter to continue . . . ");
    std::string line;
    // End of input also ends the pause, as getline then returns without a line.
    std::getline(std::cin, line);
    return 0;
  }
  const BuiltinCommand command = FileBuiltinCommand(processor, name, words);
  if (!command.error.empty()) {
    processor.Complain(command.error);
    return 1;
  }
  return processor.RunProgram(command.argv);
}

}  // namespace vyx
