#include "presentation/clipboard_state.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vyx {
namespace {

// A clipboard text of 12000 characters is kept cut to 10000 bytes, never
// in the middle of a character.
TEST(ClipboardState, TextIsCutToItsBuffer) {
  ClipboardState state;
  state.SetText(std::string(12000, 'a'));
  EXPECT_EQ(state.szClipText.size(), kClipTextMax);
  EXPECT_EQ(state.usClipLength, kClipTextMax);
  state.SetText(std::string(9999, 'a') + "\xc3\xa9" + "b");  // the cut would split the two-byte character
  EXPECT_EQ(state.szClipText, std::string(9999, 'a'));
  state.SetText("short");
  EXPECT_EQ(state.szClipText, "short");
  EXPECT_EQ(state.usClipLength, 5);
}

TEST(ClipboardState, LockingTheUseButtonsTellsTheWindow) {
  ClipboardState& state = SharedClipboardState();
  int told = 0;
  SetClipboardUseListener([&told] { ++told; });
  std::jthread([] { LockClipboardUse(false); }).join();  // a worker thread
  EXPECT_EQ(state.iUseOn.load(), 0);
  EXPECT_EQ(state.iUseQuitOn.load(), 0);
  LockClipboardUse(true);
  EXPECT_EQ(state.iUseOn.load(), 1);
  EXPECT_EQ(state.iUseQuitOn.load(), 1);
  EXPECT_EQ(told, 2);
  SetClipboardUseListener(nullptr);
  LockClipboardUse(true);
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace vyx
