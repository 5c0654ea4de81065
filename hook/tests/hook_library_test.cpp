// The hook library as the program uses it, opened by name, against a
// private Xvfb server: small X clients are closed by a double click of
// button 1 sent through XTEST, nothing else closes them, and a double click
// of button 2 or 3 ends the killer. Without a display nothing is grabbed.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "hook/tests/x_test_support.h"
#include "hook/vyxhook.h"

namespace vyx::testing {
namespace {

constexpr milliseconds kWait{10000};
constexpr const char* kTitle = "VYX V7.5c Application Killer";

// What the library asked of the program through the anchor's callbacks.
class Recorder {
 public:
  // The anchor takes plain function pointers, so the recorder comes back in as self. The call can
  // come from the hook's pointer thread while the test reads, hence the lock; the notify wakes
  // WaitForPost.
  static void Post(void* self, unsigned long hwnd, unsigned long msg) {
    auto* r = static_cast<Recorder*>(self);
    std::lock_guard lock(r->mutex_);
    r->posts_.emplace_back(hwnd, msg);
    r->cv_.notify_all();
  }
  static void Message(void* self, const char* title, const char* text) {
    auto* r = static_cast<Recorder*>(self);
    std::lock_guard lock(r->mutex_);
    r->messages_.emplace_back(title, text);
  }
  // The posts once there is at least one (empty after the timeout).
  std::vector<std::pair<unsigned long, unsigned long>> WaitForPost() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, kWait, [this] { return !posts_.empty(); });
    return posts_;
  }
  std::vector<std::pair<unsigned long, unsigned long>> posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  std::vector<std::pair<std::string, std::string>> messages() {
    std::lock_guard lock(mutex_);
    return messages_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::pair<unsigned long, unsigned long>> posts_;
  std::vector<std::pair<std::string, std::string>> messages_;
};

// libVYXHOOK.so opened and bound by name, as the program does.
class HookLibrary {
 public:
  HookLibrary() {
    // RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
    // keeps the library's symbols out of other libraries' lookups.
    handle_ = ::dlopen(VYXHOOK_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return;
    init = reinterpret_cast<int (*)(HAB)>(::dlsym(handle_, VYXHOOK_INITDLL));
    start = reinterpret_cast<int (*)()>(::dlsym(handle_, VYXHOOK_STARTINPUTHOOK));
    stop = reinterpret_cast<int (*)()>(::dlsym(handle_, VYXHOOK_STOPINPUTHOOK));
  }
  // The three function pointers dangle after this, and a hook still running would lose its code,
  // so stop has to come first.
  ~HookLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  bool loaded() const { return init && start && stop; }

  int (*init)(HAB) = nullptr;
  int (*start)() = nullptr;
  int (*stop)() = nullptr;

 private:
  void* handle_ = nullptr;
};

std::vector<int> ShapeOf(const std::optional<XTestInput::PointerShape>& shape) {
  if (!shape) return {};
  return {shape->width, shape->height, shape->hot_x, shape->hot_y};
}

// Sets or removes an environment variable for one scope.
class EnvScope {
 public:
  // The old value is copied because setenv may overwrite what getenv points to. name is kept as a
  // pointer and must outlive the scope, as string literals do. A null value removes the variable.
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvScope() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Gives each test its own Xvfb, an XTEST connection to it, the opened library and a recorder.
// Members are destroyed in reverse order, so the input connection closes before its server ends
// and the environment is restored last.
class HookX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.Start()) GTEST_SKIP() << "No X server can be started for the input hook tests: " << server_.reason();
    ASSERT_TRUE(input_.Connect(server_.display())) << "no XTEST on " << server_.display();
    ASSERT_TRUE(hook_.loaded()) << ::dlerror();
    display_ = server_.display();
    // The anchor borrows display_'s characters, so display_ must stay unchanged while a hook is in
    // use. 300 ms and 4 pixels are the double-click limits.
    anchor_ = VyxHookAnchor{0, &Recorder::Post, &Recorder::Message, &recorder_, display_.c_str(), 300, 4};
  }
  void TearDown() override {
    // Also reached after a failed ASSERT: the hook has to stop before the recorder and the anchor
    // it was given are destroyed.
    if (installed_) hook_.stop();
  }

  bool Install() {
    // The two results run opposite ways: init gives 0 for success, start gives 0 for failure.
    if (hook_.init(&anchor_) != 0) return false;
    installed_ = hook_.start() != 0;
    return installed_;
  }
  int Uninstall() {
    // Cleared first so that TearDown does not stop the hook a second time.
    installed_ = false;
    return hook_.stop();
  }

  // The client's output up to its answer to a ping: empty when it saw no
  // input and was asked for nothing; nullopt when it no longer answers.
  std::optional<std::vector<std::string>> LinesBeforePong(TestWindow& client) {
    // The client gets its events in order, so its pong comes after all that was sent to it before;
    // that proves silence without a fixed wait.
    input_.Ping(client.window());
    return client.process().ReadUntil("pong", kWait);
  }

  EnvScope resources_{"VYX_RESLIB", VYXRES_FILE};
  XvfbServer server_;
  XTestInput input_;
  HookLibrary hook_;
  Recorder recorder_;
  std::string display_;
  VyxHookAnchor anchor_{};
  bool installed_ = false;
};

TEST_F(HookX11Test, DoubleClickOfButton1ClosesTheClientUnderThePointer) {
  TestWindow polite;
  TestWindow rude;
  ASSERT_TRUE(polite.Start(display_, {.x = 20, .y = 20}));
  ASSERT_TRUE(rude.Start(display_, {.x = 300, .y = 20, .takes_delete = false}));
  // Away from both windows, at the place where the last double click lands, so the shapes of
  // before and after are read over the same root window.
  input_.MoveTo(900, 700);
  const std::vector<int> pointer_before = ShapeOf(input_.CurrentPointer());
  ASSERT_FALSE(pointer_before.empty());
  ASSERT_TRUE(Install()) << (recorder_.messages().empty() ? "" : recorder_.messages()[0].second);

  EXPECT_FALSE(input_.CanGrabPointer()) << "the hook holds the pointer";
  EXPECT_EQ(ShapeOf(input_.CurrentPointer()), std::vector<int>({32, 32, 16, 16}))
      << "the killer pointer (resource 31) is shown";

  input_.DoubleClick(1, polite.center_x(), polite.center_y());
  // Start has already read the "ready" line, so anything before "delete" would be pointer input
  // that got past the grab.
  const auto before_delete = polite.process().ReadUntil("delete", kWait);
  ASSERT_TRUE(before_delete.has_value()) << "the window taking WM_DELETE_WINDOW was asked to close";
  EXPECT_EQ(*before_delete, std::vector<std::string>()) << "no client sees the pointer while the hook holds it";
  EXPECT_EQ(polite.process().WaitExit(kWait), 0);

  input_.DoubleClick(1, rude.center_x(), rude.center_y());
  EXPECT_EQ(rude.process().WaitExit(kWait), 3) << "the window without WM_DELETE_WINDOW lost its connection";
  EXPECT_TRUE(recorder_.posts().empty()) << "closing windows does not end the killer";

  input_.DoubleClick(3, 900, 700);  // right button: the desktop's button 2
  const auto posts = recorder_.WaitForPost();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].second, static_cast<unsigned long>(VYXHOOK_STOP_MESSAGE));
  // Checked before Uninstall: the grab must be gone by the time the stop request is posted, not
  // just once the hook is stopped.
  EXPECT_TRUE(input_.CanGrabPointer()) << "the grab is released";
  EXPECT_EQ(ShapeOf(input_.CurrentPointer()), pointer_before) << "the pointer of before is back";
  EXPECT_EQ(Uninstall(), 0);
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(HookX11Test, NothingIsClosedBySingleClicksOrOnTheRootTheDesktopAndTheProgramsWindow) {
  TestWindow program;
  TestWindow desktop;
  TestWindow victim;
  ASSERT_TRUE(program.Start(display_, {.x = 20, .y = 20}));
  ASSERT_TRUE(desktop.Start(display_, {.x = 300, .y = 20, .desktop = true}));
  ASSERT_TRUE(victim.Start(display_, {.x = 20, .y = 300}));
  // Set before Install, which hands the anchor to the library. This client stands for the killer's
  // own window, which a double click must spare and the stop request must name.
  anchor_.hwndClient = program.window();
  ASSERT_TRUE(Install());

  const int vx = victim.center_x();
  const int vy = victim.center_y();
  // 3 * 300 ms = 900 ms, so the next press cannot pair with the one before.
  const milliseconds longer_than_double_click{3 * anchor_.dblclk_time};
  input_.Click(1, vx, vy);  // two single clicks, too far apart in time
  std::this_thread::sleep_for(longer_than_double_click);
  input_.Click(1, vx, vy);
  std::this_thread::sleep_for(longer_than_double_click);
  input_.Click(1, vx - 40, vy);  // two clicks in time, too far apart in place
  input_.Click(1, vx + 40, vy);
  std::this_thread::sleep_for(longer_than_double_click);
  input_.DoubleClick(1, program.center_x(), program.center_y());
  input_.DoubleClick(1, desktop.center_x(), desktop.center_y());
  input_.DoubleClick(1, 900, 700);  // the root window

  input_.DoubleClick(2, 900, 700);  // middle button: the desktop's button 3 ends the killer
  // The hook handles events in order, so once this post is there the earlier clicks have been
  // handled too, and the checks on the clients below do not come too soon.
  const auto posts = recorder_.WaitForPost();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0], std::make_pair(static_cast<unsigned long>(program.window()),
                                     static_cast<unsigned long>(VYXHOOK_STOP_MESSAGE)))
      << "the stop request goes to the program's window";
  EXPECT_EQ(Uninstall(), 0);

  for (auto [name, client] : {std::pair{"program", &program}, {"desktop", &desktop}, {"victim", &victim}}) {
    EXPECT_EQ(LinesBeforePong(*client), std::vector<std::string>()) << name << " was left alone";
  }
  // With the hook gone the same click reaches the window.
  input_.Click(1, vx, vy);
  // Shows that the silence came from the grab and not from a deaf client. ReadUntil passes over
  // the "motion" lines that the move to the window causes.
  EXPECT_TRUE(victim.process().ReadUntil("button 1", kWait).has_value());
}

TEST_F(HookX11Test, DisplayGoingAwayEndsTheKiller) {
  ASSERT_TRUE(Install());
  // Ending the server breaks the hook's connection; PointerGrab::Loop sees the error and calls its
  // lost handler.
  server_.Stop();
  const auto posts = recorder_.WaitForPost();
  ASSERT_EQ(posts.size(), 1u) << "the stop request follows the lost display";
  EXPECT_EQ(posts[0].second, static_cast<unsigned long>(VYXHOOK_STOP_MESSAGE));
  EXPECT_EQ(Uninstall(), 0);
  EXPECT_TRUE(recorder_.messages().empty());
}

TEST_F(HookX11Test, PointerHeldByAnotherProgramIsNotTaken) {
  input_.GrabPointer();
  // input_ holds the pointer throughout, so start fails after using up its tries, about 20 * 50 ms
  // = 1 s.
  ASSERT_FALSE(Install());
  EXPECT_EQ(recorder_.messages(),
            (std::vector<std::pair<std::string, std::string>>{
                {kTitle, "Error creating input hook. The pointer is held by another program."}}));
  EXPECT_EQ(Uninstall(), 0);
  input_.UngrabPointer();
  EXPECT_TRUE(input_.CanGrabPointer()) << "the hook grabbed nothing later";
  EXPECT_TRUE(recorder_.posts().empty());
}

TEST_F(HookX11Test, WithoutTheResourceLibraryTheHookWorksWithoutItsPointer) {
  // Nested inside the fixture's scope for the same variable: it must be set before Install and
  // gives way to VYXRES_FILE again at the end.
  const EnvScope missing("VYX_RESLIB", "/nonexistent/libVYXRES.so");
  TestWindow victim;
  ASSERT_TRUE(victim.Start(display_, {.x = 20, .y = 20}));
  ASSERT_TRUE(Install());
  const std::vector<int> shape = ShapeOf(input_.CurrentPointer());
  ASSERT_FALSE(shape.empty());
  EXPECT_NE(shape, std::vector<int>({32, 32, 16, 16})) << "no killer pointer without the resource library";
  input_.DoubleClick(1, victim.center_x(), victim.center_y());
  EXPECT_TRUE(victim.process().ReadUntil("delete", kWait).has_value());
  EXPECT_TRUE(recorder_.messages().empty()) << "a missing resource library is not reported by the hook";
}

TEST(HookWithoutDisplayTest, NothingIsGrabbedAndTheReasonIsGiven) {
  struct Case {
    const char* name;
    const char* anchor_display;
    const char* env_display;
    const char* env_wayland;
    const char* reason;
  };
  // A null or empty display in the anchor falls back to DISPLAY, and an empty DISPLAY counts as
  // none. A name that is there but cannot be opened is repeated in the reason just as given, with
  // its screen part: ":9873.0".
  const Case cases[] = {
      {"no DISPLAY", nullptr, nullptr, nullptr, "No X11 display is available (DISPLAY is not set)."},
      {"empty DISPLAY", "", "", nullptr, "No X11 display is available (DISPLAY is not set)."},
      {"Wayland without X11", nullptr, nullptr, "wayland-0",
       "This Wayland session gives no access to an X11 display (DISPLAY is not set)."},
      {"display nobody serves", ":9873", nullptr, nullptr, "The X11 display \":9873\" cannot be opened."},
      {"DISPLAY nobody serves", nullptr, ":9873.0", nullptr, "The X11 display \":9873.0\" cannot be opened."},
  };
  const EnvScope resources("VYX_RESLIB", VYXRES_FILE);
  HookLibrary hook;
  ASSERT_TRUE(hook.loaded()) << ::dlerror();
  for (const Case& c : cases) {
    // A null value removes the variable, so the display of the machine running the test cannot
    // leak in.
    const EnvScope display("DISPLAY", c.env_display);
    const EnvScope wayland("WAYLAND_DISPLAY", c.env_wayland);
    Recorder recorder;
    VyxHookAnchor anchor{0, &Recorder::Post, &Recorder::Message, &recorder, c.anchor_display, 0, 0};
    // init works without a display; the connection is tried in start, which gives 0 and reports
    // the reason.
    EXPECT_EQ(hook.init(&anchor), 0) << c.name << ": InputProc is found";
    EXPECT_EQ(hook.start(), 0) << c.name;
    EXPECT_EQ(recorder.messages(), (std::vector<std::pair<std::string, std::string>>{
                                       {kTitle, std::string("Error creating input hook. ") + c.reason}}))
        << c.name;
    EXPECT_EQ(hook.stop(), 0) << c.name;
    EXPECT_TRUE(recorder.posts().empty()) << c.name;
  }
}

}  // namespace
}  // namespace vyx::testing
