// The killer without a hook library to install: the instructions come
// first, then the library's load error, and the killer stays off and can
// be started again. A second start while Kill_Proc is busy only repeats the
// instructions. (The killer with the real hook on an X display is tested
// with the hook library.)
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "maintenance/application_killer.h"
#include "platform/desktop_port.h"
#include "platform/recording_desktop.h"

namespace vyx {
namespace {

class HookLibraryFile {
 public:
  explicit HookLibraryFile(const char* path) { ::setenv(kHookLibraryEnv, path, 1); }
  ~HookLibraryFile() { ::unsetenv(kHookLibraryEnv); }
};

TEST(ApplicationKillerTest, WithoutAHookLibraryTheLoadErrorFollowsTheInstructions) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"no such file", "/nonexistent/libVYXHOOK.so"},
      {"a library without the hook's entries", VYXRES_FILE},
  };
  for (const Case& c : cases) {
    const HookLibraryFile file(c.file);
    RecordingDesktop desktop;
    int stop_posts = 0;
    KillerHost host;
    host.post_stop = [&stop_posts] { ++stop_posts; };
    ApplicationKiller killer(host);
    for (int start = 1; start <= 2; ++start) {
      ASSERT_TRUE(killer.Start()) << c.name;
      killer.Close();
      EXPECT_FALSE(killer.Active()) << c.name;
    }
    const std::vector<std::string> expected = {kKillerInstructions, VYXHOOK_LOAD_ERROR, kKillerInstructions,
                                               VYXHOOK_LOAD_ERROR};
    EXPECT_EQ(desktop.errors(), expected) << c.name << ": each start shows the instructions and the error";
    EXPECT_EQ(stop_posts, 0) << c.name;
  }
  EXPECT_EQ(std::string(kKillerInstructions),
            "Double click on mouse button 1 to start  killing applications. Dobule click on mouse button 2 or 3 to "
            "reset the killer in the non-killing mode. ");
}

// A port whose warning boxes from other threads stay open until Release().
class HeldBoxDesktop final : public DesktopPort {
 public:
  HeldBoxDesktop() : owner_(std::this_thread::get_id()) { SetDesktop(this); }
  ~HeldBoxDesktop() override { SetDesktop(nullptr); }
  void ErrorBox(std::string_view text) override {
    std::unique_lock lock(mutex_);
    errors_.emplace_back(text);
    cv_.notify_all();
    if (std::this_thread::get_id() != owner_) cv_.wait(lock, [this] { return released_; });
  }
  Answer Ask(std::string_view, std::string_view, Buttons buttons, const BoxLook& = {}) override {
    return SafeAnswer(buttons);
  }
  void ShowWaitPointer(bool) override {}
  bool WaitForBoxes(std::size_t count) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return errors_.size() >= count; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  std::vector<std::string> errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }

 private:
  std::thread::id owner_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> errors_;
  bool released_ = false;
};

TEST(ApplicationKillerTest, SecondStartWhileStartingOnlyRepeatsTheInstructions) {
  const HookLibraryFile file("/nonexistent/libVYXHOOK.so");
  HeldBoxDesktop desktop;
  ApplicationKiller killer(KillerHost{});
  ASSERT_TRUE(killer.Start());
  ASSERT_TRUE(desktop.WaitForBoxes(1)) << "Kill_Proc shows the instructions";
  ASSERT_TRUE(killer.Start());
  desktop.Release();
  killer.Close();
  const std::vector<std::string> expected = {kKillerInstructions, kKillerInstructions, VYXHOOK_LOAD_ERROR};
  EXPECT_EQ(desktop.errors(), expected) << "one Kill_Proc ran, the second start only showed the instructions";
}

}  // namespace
}  // namespace vyx
