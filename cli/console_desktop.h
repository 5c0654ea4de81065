// The Desktop port of the console front end: messages go to stderr as
// "VYX: <text>"; questions are answered from the command line (--yes,
// --no), asked on the terminal (--ask: the answer is read from stdin), or
// by default answered with the answer that changes nothing. A question
// answered without asking is printed as "VYX: ? <text>" only where
// SetShowAnswered allows it (not after --yes, --no or --quiet).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/desktop_port.h"
#include "records/result_sink.h"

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

  // Whether a question answered without asking is printed (default yes).
  void SetShowAnswered(bool show) { show_answered_ = show; }

  // While held, messages are kept instead of printed (a step whose closing
  // notice only informs when it went well); TakeHeld ends the hold and
  // gives them back in order.
  void HoldMessages();
  std::vector<std::string> TakeHeld();

 private:
  ConsoleAnswers answers_;
  bool show_answered_ = true;
  std::mutex held_mutex_;
  bool holding_ = false;
  std::vector<std::string> held_;
  ResultSink* error_sink_ = nullptr;
};

}  // namespace vyx
