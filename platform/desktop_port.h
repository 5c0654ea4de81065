// The one interface through which the engine reaches a person: message
// boxes, questions, the wait pointer, counters and control states. The GUI
// implements it by calls into its main thread, the console front end by
// stderr and its options, tests by recording every call.
//
// Any thread may call it. A question blocks the calling thread until the
// answer is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyx {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// The icon a message box shows.
enum class BoxIcon { Question, Warning, Information };

// How a box looks beyond its title, text and buttons.
struct BoxLook {
  // None: the question icon when the box offers a choice, the information
  // icon when it only states something (OK alone).
  std::optional<BoxIcon> icon;
  // The button Enter presses; none: the answer that changes nothing.
  std::optional<Answer> default_answer;
  // The warning beep first, as ErrorBox sounds it.
  bool beep = false;
};

// A look with this icon (and the button Enter presses, and the beep).
inline BoxLook Look(BoxIcon icon, std::optional<Answer> default_answer = std::nullopt, bool beep = false) {
  BoxLook look;
  look.icon = icon;
  look.default_answer = default_answer;
  look.beep = beep;
  return look;
}

class DesktopPort {
 public:
  virtual ~DesktopPort() = default;

  // A warning box titled with the program title (the GUI beeps first).
  virtual void ErrorBox(std::string_view text) = 0;

  // A box the user must answer (a question, or a statement with OK alone);
  // returns the button pressed.
  virtual Answer Ask(std::string_view title, std::string_view text, Buttons buttons, const BoxLook& look = {}) = 0;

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

// The icon a box of these buttons and this look shows.
BoxIcon IconOf(Buttons buttons, const BoxLook& look);

// The button Enter presses in a box of these buttons and this look.
Answer DefaultAnswerOf(Buttons buttons, const BoxLook& look);

}  // namespace vyx
