// Double clicks as the hook reports them: the same button pressed twice
// within the double-click time and distance, and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "hook/click_tracker.h"
#include "hook/vyxhook.h"

namespace vyx::hook {
namespace {

// One press to feed to ClickTracker::Press; time is in ms and wraps like the X server's clock.
struct Press {
  int button;
  std::uint32_t time;
  int x, y;
};

// expected holds one message per press, in order, and is compared with the results as a whole.
struct Case {
  const char* name;
  std::vector<Press> presses;
  std::vector<unsigned long> expected;
};

TEST(ClickTrackerTest, SecondPressWithinTimeAndDistanceIsADoubleClick) {
  // Both limits count as inside: 400 ms apart is a double click, 401 is not. Distance is taken per
  // axis, so (10, 10) to (14, 6), 4 on each, still pairs, while 5 on one axis does not. In the
  // wrap case 0x40 - 0xFFFFFF00 is 0x140 in 32-bit arithmetic, that is 320 ms.
  const Case cases[] = {
      {"double click of button 1", {{1, 1000, 10, 10}, {1, 1300, 10, 10}}, {WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}},
      {"double click of button 2", {{2, 0, 5, 5}, {2, 400, 5, 5}}, {WM_BUTTON2DOWN, WM_BUTTON2DBLCLK}},
      {"double click of button 3", {{3, 0, 5, 5}, {3, 1, 5, 5}}, {WM_BUTTON3DOWN, WM_BUTTON3DBLCLK}},
      {"one millisecond too late", {{1, 1000, 10, 10}, {1, 1401, 10, 10}}, {WM_BUTTON1DOWN, WM_BUTTON1DOWN}},
      {"moved just within the distance", {{1, 0, 10, 10}, {1, 100, 14, 6}}, {WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}},
      {"moved too far sideways", {{1, 0, 10, 10}, {1, 100, 15, 10}}, {WM_BUTTON1DOWN, WM_BUTTON1DOWN}},
      {"moved too far down", {{1, 0, 10, 10}, {1, 100, 10, 15}}, {WM_BUTTON1DOWN, WM_BUTTON1DOWN}},
      {"different buttons", {{1, 0, 10, 10}, {2, 100, 10, 10}}, {WM_BUTTON1DOWN, WM_BUTTON2DOWN}},
      {"another button in between", {{1, 0, 0, 0}, {3, 50, 0, 0}, {1, 100, 0, 0}},
       {WM_BUTTON1DOWN, WM_BUTTON3DOWN, WM_BUTTON1DOWN}},
      {"a third press starts over", {{1, 0, 0, 0}, {1, 100, 0, 0}, {1, 200, 0, 0}, {1, 300, 0, 0}},
       {WM_BUTTON1DOWN, WM_BUTTON1DBLCLK, WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}},
      {"a late press pairs with the next one", {{1, 0, 0, 0}, {1, 900, 0, 0}, {1, 1000, 0, 0}},
       {WM_BUTTON1DOWN, WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}},
      {"the server clock wraps between the presses", {{1, 0xFFFFFF00u, 3, 3}, {1, 0x40u, 3, 3}},
       {WM_BUTTON1DOWN, WM_BUTTON1DBLCLK}},
      {"a press at time 0 is no second press", {{1, 0, 0, 0}}, {WM_BUTTON1DOWN}},
  };
  for (const Case& c : cases) {
    // A new tracker for each case, so a press left waiting cannot pair with the next case's first
    // one.
    ClickTracker tracker(400, 4);
    std::vector<unsigned long> got;
    for (const Press& p : c.presses) got.push_back(tracker.Press(p.button, p.time, p.x, p.y));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(ClickTrackerTest, ZeroSettingsTakeTheDefaults) {
  ClickTracker tracker(0, 0);
  EXPECT_EQ(tracker.Press(1, 0, 0, 0), WM_BUTTON1DOWN);
  EXPECT_EQ(tracker.Press(1, kDefaultDoubleClickMs, kDefaultDoubleClickDistance, 0), WM_BUTTON1DBLCLK);
  // The pair above is used up, so this is a first press; the one after it comes 401 ms later, one
  // too late for the default.
  EXPECT_EQ(tracker.Press(1, 1000, 0, 0), WM_BUTTON1DOWN);
  EXPECT_EQ(tracker.Press(1, 1000 + kDefaultDoubleClickMs + 1, 0, 0), WM_BUTTON1DOWN);
}

TEST(ClickTrackerTest, ButtonsAreNumberedAsOnTheDesktop) {
  // X: 1 left, 2 middle, 3 right, 4 and 5 the wheel.
  EXPECT_EQ(DesktopButton(1), 1);
  EXPECT_EQ(DesktopButton(3), 2);
  EXPECT_EQ(DesktopButton(2), 3);
  // A result of 0 makes PointerGrab::Loop drop the event, so the wheel gives no message.
  for (int wheel : {0, 4, 5, 6, 7, 9}) EXPECT_EQ(DesktopButton(wheel), 0) << "X button " << wheel;
  EXPECT_EQ(ClickTracker::Release(1), WM_BUTTON1UP);
  EXPECT_EQ(ClickTracker::Release(2), WM_BUTTON2UP);
  EXPECT_EQ(ClickTracker::Release(3), WM_BUTTON3UP);
}

}  // namespace
}  // namespace vyx::hook
