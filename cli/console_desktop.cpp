#include "cli/console_desktop.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "cli/console_stderr.h"

namespace vyx {
namespace {

// Written as bytes: a printf "%.*s" of an empty view (null data) is a
// warning GCC 12 raises in Release builds, and the text may hold any byte.
void PrintLocked(std::string_view prefix, std::string_view text) {
  ClearStatusLineLocked();
  std::string line = "VYX: ";
  line.append(prefix).append(text).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Print(std::string_view prefix, std::string_view text) {
  std::lock_guard lock(StderrMutex());
  PrintLocked(prefix, text);
}

bool HasYesNo(Buttons buttons) { return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel; }

// The choices offered for a set of buttons, as the prompt shows them.
const char* Choices(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return "[o]k";
    case Buttons::OkCancel: return "[o]k/[c]ancel";
    case Buttons::YesNo: return "[y]es/[n]o";
    case Buttons::YesNoCancel: return "[y]es/[n]o/[c]ancel";
  }
  return "";
}

// The answer a typed line gives (its first letter, either case), when it
// is one of the buttons; "y" also stands for OK.
std::optional<Answer> Typed(const std::string& line, Buttons buttons) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const bool has_cancel = buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel;
  switch (std::tolower(static_cast<unsigned char>(line[first]))) {
    case 'y': return HasYesNo(buttons) ? Answer::Yes : Answer::Ok;
    case 'n': if (HasYesNo(buttons)) return Answer::No; break;
    case 'o': if (!HasYesNo(buttons)) return Answer::Ok; break;
    case 'c': if (has_cancel) return Answer::Cancel; break;
    default: break;
  }
  return std::nullopt;
}

// Reads one line from stdin; nullopt at its end.
std::optional<std::string> ReadLine() {
  std::string line;
  for (int c; (c = std::fgetc(stdin)) != EOF;) {
    if (c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
  return line.empty() ? std::nullopt : std::optional(line);
}

// Asks on the terminal until a valid answer comes; at the end of the input
// the answer that changes nothing. Other messages wait meanwhile.
Answer AskOnTerminal(std::string_view text, Buttons buttons) {
  std::lock_guard lock(StderrMutex());
  PrintLocked("? ", text);
  if (buttons == Buttons::Ok) return Answer::Ok;
  for (;;) {
    std::fprintf(stderr, "%s? ", Choices(buttons));
    std::fflush(stderr);
    const std::optional<std::string> line = ReadLine();
    if (!line) {
      std::fputc('\n', stderr);
      return SafeAnswer(buttons);
    }
    if (const std::optional<Answer> answer = Typed(*line, buttons)) return *answer;
  }
}

}  // namespace

void ConsoleDesktop::ErrorBox(std::string_view text) {
  {
    std::lock_guard lock(held_mutex_);
    if (holding_) {
      held_.emplace_back(text);
      return;
    }
  }
  Print({}, text);
  if (error_sink_) error_sink_->Error(ErrorRecord{.message = text, .path = {}});
}

void ConsoleDesktop::HoldMessages() {
  std::lock_guard lock(held_mutex_);
  holding_ = true;
}

std::vector<std::string> ConsoleDesktop::TakeHeld() {
  std::lock_guard lock(held_mutex_);
  holding_ = false;
  return std::exchange(held_, {});
}

Answer ConsoleDesktop::Ask(std::string_view, std::string_view text, Buttons buttons, const BoxLook&) {
  if (answers_ == ConsoleAnswers::Ask) return AskOnTerminal(text, buttons);
  if (show_answered_) Print("? ", text);
  switch (answers_) {
    case ConsoleAnswers::Yes: return HasYesNo(buttons) ? Answer::Yes : Answer::Ok;
    case ConsoleAnswers::No: return HasYesNo(buttons) ? Answer::No : SafeAnswer(buttons);
    case ConsoleAnswers::Safe:
    case ConsoleAnswers::Ask: break;
  }
  return SafeAnswer(buttons);
}

}  // namespace vyx
