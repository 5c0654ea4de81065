// The Desktop port of the console front end: messages go to stderr as
// "VYX: <text>"; questions are answered from the command line (--yes,
// --no), or by default with the answer that changes nothing.
#pragma once

#include "platform/desktop_port.h"

namespace vyx {

enum class ConsoleAnswers { Safe, Yes, No };

class ConsoleDesktop final : public DesktopPort {
 public:
  explicit ConsoleDesktop(ConsoleAnswers answers) : answers_(answers) {}

  void ErrorBox(std::string_view text) override;
  Answer Ask(std::string_view title, std::string_view text, Buttons buttons) override;
  void ShowWaitPointer(bool) override {}

 private:
  ConsoleAnswers answers_;
};

}  // namespace vyx
