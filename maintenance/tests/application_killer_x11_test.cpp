// The application killer with the real hook library on a private Xvfb: it
// starts after its instructions, a second start keeps the one hook, the
// stop request reaches the program and StopMessage frees the pointer, the
// killer starts again afterwards, and the program's end releases a hook
// still installed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "hook/tests/x_test_support.h"
#include "maintenance/application_killer.h"
#include "platform/recording_desktop.h"

namespace vyx::testing {
namespace {

// Waits up to 10 s for condition.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class KillerX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv(kHookLibraryEnv, VYXHOOK_FILE, 1);
    ::setenv("VYX_RESLIB", VYXRES_FILE, 1);
    if (!server_.Start()) GTEST_SKIP() << "No X server can be started for the killer tests: " << server_.reason();
    ASSERT_TRUE(input_.Connect(server_.display()));
  }
  void TearDown() override {
    ::unsetenv(kHookLibraryEnv);
    ::unsetenv("VYX_RESLIB");
  }

  XvfbServer server_;
  XTestInput input_;
  RecordingDesktop desktop_;
};

TEST_F(KillerX11Test, StartStopAndStartAgain) {
  std::atomic<int> stop_posts{0};
  KillerHost host;
  host.display = server_.display();
  host.post_stop = [&stop_posts] { ++stop_posts; };
  auto killer = std::make_unique<ApplicationKiller>(host);

  ASSERT_TRUE(killer->Start());
  ASSERT_TRUE(WaitFor([&] { return killer->Active(); })) << ::testing::PrintToString(desktop_.errors());
  EXPECT_FALSE(input_.CanGrabPointer());

  ASSERT_TRUE(killer->Start());  // while on: the instructions again, no second hook
  EXPECT_TRUE(killer->Active());

  input_.DoubleClick(3, 500, 400);
  ASSERT_TRUE(WaitFor([&] { return stop_posts == 1; })) << "the hook posts the stop message";
  EXPECT_TRUE(killer->Active()) << "the hook stays installed until the main window answers";
  killer->StopMessage();
  EXPECT_FALSE(killer->Active());
  EXPECT_TRUE(input_.CanGrabPointer());
  killer->StopMessage();  // a stray second stop message changes nothing
  EXPECT_FALSE(killer->Active());

  ASSERT_TRUE(killer->Start());
  ASSERT_TRUE(WaitFor([&] { return killer->Active(); })) << "the killer starts again after a stop";
  EXPECT_FALSE(input_.CanGrabPointer());
  killer.reset();  // the program ends with the killer on
  EXPECT_TRUE(input_.CanGrabPointer()) << "the program's end releases the pointer";

  const std::vector<std::string> expected(3, kKillerInstructions);
  EXPECT_EQ(desktop_.errors(), expected);
}

TEST(KillerWithoutDisplayTest, TheHookErrorFollowsTheInstructionsAndTheKillerStaysOff) {
  ::setenv(kHookLibraryEnv, VYXHOOK_FILE, 1);
  ::setenv("VYX_RESLIB", VYXRES_FILE, 1);
  RecordingDesktop desktop;
  KillerHost host;
  host.display = ":9873";
  ApplicationKiller killer(host);
  ASSERT_TRUE(killer.Start());
  killer.Close();
  EXPECT_FALSE(killer.Active());
  // The program's instructions carry the program's title; the library's
  // message is its own warning box, titled with string 611.
  EXPECT_EQ(desktop.errors(), std::vector<std::string>{kKillerInstructions});
  EXPECT_EQ(desktop.questions(),
            std::vector<std::string>{"Error creating input hook. The X11 display \":9873\" cannot be opened."});
  EXPECT_EQ(desktop.question_titles(), std::vector<std::string>{"VYX V7.5c Application Killer"});
  EXPECT_EQ(desktop.question_icons(), std::vector<BoxIcon>{BoxIcon::Warning});
  EXPECT_EQ(desktop.question_beeps(), std::vector<bool>{true});
  ::unsetenv(kHookLibraryEnv);
  ::unsetenv("VYX_RESLIB");
}

}  // namespace
}  // namespace vyx::testing
