#include "hook/click_tracker.h"

#include <cstdlib>

#include "hook/vyxhook.h"

namespace vyx::hook {
namespace {

// WM_BUTTON1DOWN, WM_BUTTON1UP and WM_BUTTON1DBLCLK follow each other, and
// each further button's three messages follow the first button's.
constexpr unsigned long kDown = 0;
constexpr unsigned long kUp = 1;
constexpr unsigned long kDoubleClick = 2;

unsigned long ButtonMessage(int button, unsigned long kind) {
  return WM_BUTTON1DOWN + static_cast<unsigned long>(button - 1) * 3 + kind;
}

}  // namespace

int DesktopButton(int x_button) {
  switch (x_button) {
    case 1: return 1;
    case 3: return 2;
    case 2: return 3;
    default: return 0;
  }
}

ClickTracker::ClickTracker(std::uint32_t interval_ms, int distance)
    : interval_ms_(interval_ms ? interval_ms : kDefaultDoubleClickMs),
      distance_(distance > 0 ? distance : kDefaultDoubleClickDistance) {}

unsigned long ClickTracker::Press(int button, std::uint32_t time, int x, int y) {
  // The server's clock wraps after 49 days; the unsigned difference does too.
  const bool in_time = static_cast<std::uint32_t>(time - time_) <= interval_ms_;
  const bool near = std::abs(x - x_) <= distance_ && std::abs(y - y_) <= distance_;
  if (armed_ && button == button_ && in_time && near) {
    armed_ = false;
    return ButtonMessage(button, kDoubleClick);
  }
  armed_ = true;
  button_ = button;
  time_ = time;
  x_ = x;
  y_ = y;
  return ButtonMessage(button, kDown);
}

unsigned long ClickTracker::Release(int button) { return ButtonMessage(button, kUp); }

}  // namespace vyx::hook
