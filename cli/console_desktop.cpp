#include "cli/console_desktop.h"

#include <cstdio>
#include <mutex>

namespace vyx {
namespace {
std::mutex g_stderr_mutex;

void Print(std::string_view prefix, std::string_view text) {
  std::lock_guard lock(g_stderr_mutex);
  std::fprintf(stderr, "VYX: %.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
               static_cast<int>(text.size()), text.data());
}
}  // namespace

void ConsoleDesktop::ErrorBox(std::string_view text) { Print({}, text); }

Answer ConsoleDesktop::Ask(std::string_view, std::string_view text, Buttons buttons) {
  Print("? ", text);
  const bool has_yes = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
  switch (answers_) {
    case ConsoleAnswers::Yes: return has_yes ? Answer::Yes : Answer::Ok;
    case ConsoleAnswers::No: return has_yes ? Answer::No : SafeAnswer(buttons);
    case ConsoleAnswers::Safe: break;
  }
  return SafeAnswer(buttons);
}

}  // namespace vyx
