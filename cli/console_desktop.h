// The Desktop port of the console front end: messages go to stderr as
// "VYX: <text>"; questions are answered from the command line (--yes,
// --no), asked on the terminal (--ask: the answer is read from stdin), or
// by default answered with the answer that changes nothing.
#pragma once

#include "platform/desktop_port.h"
#include "results/result_sink.h"

namespace vyx {

enum class ConsoleAnswers { Safe, Yes, No, Ask };

class ConsoleDesktop final : public DesktopPort {
 public:
  explicit ConsoleDesktop(ConsoleAnswers answers) : answers_(answers) {}

  void ErrorBox(std::string_view text) override;
  // The look of the box plays no part here: without --ask the answer comes
  // from the options, with it from the terminal.
  Answer Ask(std::string_view title, std::string_view text, Buttons buttons, const BoxLook& look = {}) override;
  void ShowWaitPointer(bool) override {}

  // Changes how later questions are answered (before a search starts).
  void SetAnswers(ConsoleAnswers answers) { answers_ = answers; }
  // Every message shown is also handed to sink as an error record (null:
  // only shown).
  void SetErrorSink(ResultSink* sink) { error_sink_ = sink; }

 private:
  ConsoleAnswers answers_;
  ResultSink* error_sink_ = nullptr;
};

}  // namespace vyx
