// The one interface through which the engine reaches a person: message
// boxes, questions, the wait pointer, counters and control states. The GUI
// implements it by calls into its main thread, the console front end by
// stderr and its options, tests by recording every call.
//
// Any thread may call it. A question blocks the calling thread until the
// answer is given.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // A warning box titled with the program title (the GUI beeps first).
  virtual void ErrorBox(std::string_view text) = 0;

  // A question the user must decide; returns the button pressed.
  virtual Answer Ask(std::string_view title, std::string_view text, Buttons buttons) = 0;

  // The wait pointer on (true) or back to normal (false).
  virtual void ShowWaitPointer(bool on) = 0;
};

// The process-wide port. Until one is installed, a port that prints to
// stderr and answers every question with the answer that changes nothing
// (Cancel, else No) is in place.
DesktopPort& Desktop();
void SetDesktop(DesktopPort* port);  // nullptr restores the default

// The answer that changes nothing for a set of buttons.
Answer SafeAnswer(Buttons buttons);

}  // namespace vyx
