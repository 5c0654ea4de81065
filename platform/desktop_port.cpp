/*
 * Holds the process-wide pointer to the port in use, which starts at a stderr fallback, and
 * settles the icon and default button of a box. The fallback's replies and DefaultAnswerOf both
 * rest on SafeAnswer, so they agree when a look names no default.
 */
#include "platform/desktop_port.h"

#include <atomic>
#include <cstdio>

namespace vyx {
namespace {

class StderrDesktop final : public DesktopPort {
 public:
  void ErrorBox(std::string_view text) override {
    // A string_view need not end in NUL, so the precision bounds what is printed.
    std::fprintf(stderr, "VYX: %.*s\n", static_cast<int>(text.size()), text.data());
  }
  Answer Ask(std::string_view, std::string_view text, Buttons buttons, const BoxLook& = {}) override {
    ErrorBox(text);
    return SafeAnswer(buttons);
  }
  void ShowWaitPointer(bool) override {}
};

StderrDesktop g_stderr_desktop;
std::atomic<DesktopPort*> g_desktop{&g_stderr_desktop};

}  // namespace

DesktopPort& Desktop() { return *g_desktop.load(std::memory_order_acquire); }

void SetDesktop(DesktopPort* port) {
  // Only the pointer is kept: an installed port must outlive its use.
  g_desktop.store(port ? port : &g_stderr_desktop, std::memory_order_release);
}

Answer SafeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
  }
  return Answer::Cancel;
}

BoxIcon IconOf(Buttons buttons, const BoxLook& look) {
  if (look.icon) return *look.icon;
  return buttons == Buttons::Ok ? BoxIcon::Information : BoxIcon::Question;
}

Answer DefaultAnswerOf(Buttons buttons, const BoxLook& look) {
  return look.default_answer ? *look.default_answer : SafeAnswer(buttons);
}

}  // namespace vyx
