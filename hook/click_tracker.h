// Turns pointer button presses into the desktop's button messages: the
// second press of the same button within the double-click time and distance
// of the first is a double click (WM_BUTTONnDBLCLK instead of
// WM_BUTTONnDOWN); a third press starts over.
#pragma once

#include <cstdint>

namespace vyx::hook {

inline constexpr std::uint32_t kDefaultDoubleClickMs = 400;
inline constexpr int kDefaultDoubleClickDistance = 4;

// The desktop's number of an X pointer button: X button 1 (left) is 1, X
// button 3 (right) is 2, X button 2 (middle) is 3; 0 for the others (wheel).
int DesktopButton(int x_button);

class ClickTracker {
 public:
  // interval_ms and distance of 0 take the defaults above.
  ClickTracker(std::uint32_t interval_ms, int distance);

  // The message of a press of desktop button (1-3) at the X server's time
  // (ms, wrapping) and screen position.
  unsigned long Press(int button, std::uint32_t time, int x, int y);
  // The message of a release of desktop button (1-3).
  static unsigned long Release(int button);

 private:
  std::uint32_t interval_ms_;
  int distance_;
  bool armed_ = false;  // a first press is waiting for its second
  int button_ = 0;
  std::uint32_t time_ = 0;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace vyx::hook
