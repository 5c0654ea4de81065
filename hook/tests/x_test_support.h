// Test helpers for the X11 tests of the hook and the killer: a private
// Xvfb server, small X client programs run as child processes, and input
// sent through the XTEST extension. No Qt and no test framework here, so
// that both the engine tests and the window tests use them.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vyx::testing {

using std::chrono::milliseconds;

// An Xvfb server on a display number of its own choosing, killed when the
// object goes (and when the test process dies).
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts the server with one screen of width x height pixels; false, with
  // reason(), when it cannot be started within 15 s.
  bool Start(int width = 1024, int height = 768);
  // Ends the server now: its clients lose their connections.
  void Stop();
  const std::string& display() const { return display_; }  // ":N"
  const std::string& reason() const { return reason_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string reason_;
};

// A child program whose standard output is read line by line.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // kills the program if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs program with args (argv[1] on) and DISPLAY set to display.
  bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& display);
  // The next line of output without its newline; nullopt after timeout or
  // at the end of the output.
  std::optional<std::string> ReadLine(milliseconds timeout);
  // The lines up to (not including) the first that equals `until`;
  // nullopt when that line does not come within timeout.
  std::optional<std::vector<std::string>> ReadUntil(const std::string& until, milliseconds timeout);
  // The exit status once the program has ended within timeout (a signal
  // gives 128 + its number); nullopt while it runs.
  std::optional<int> WaitExit(milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int out_fd_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

// The small X client of these tests (x_test_client): a window at a place,
// taking WM_DELETE_WINDOW unless told not to, reporting on its output.
class TestWindow {
 public:
  struct Options {
    int x = 0, y = 0, width = 200, height = 150;
    bool takes_delete = true;  // announces WM_DELETE_WINDOW in WM_PROTOCOLS
    bool desktop = false;      // is of type _NET_WM_WINDOW_TYPE_DESKTOP
  };
  // Starts the client and waits until its window is mapped.
  bool Start(const std::string& display, const Options& options);
  xcb_window_t window() const { return window_; }
  int center_x() const { return options_.x + options_.width / 2; }
  int center_y() const { return options_.y + options_.height / 2; }
  ChildProcess& process() { return process_; }

 private:
  ChildProcess process_;
  Options options_;
  xcb_window_t window_ = XCB_NONE;
};

// A connection of the test's own to the display, sending input with XTEST.
class XTestInput {
 public:
  ~XTestInput();
  // Connects; false when the display or its XTEST extension is missing.
  bool Connect(const std::string& display);
  xcb_connection_t* connection() const { return c_; }
  xcb_window_t root() const { return root_; }

  void MoveTo(int x, int y);
  // Press and release of an X button (1 left, 2 middle, 3 right) where the
  // pointer is; Click at a place moves there first.
  void Click(int x_button);
  void Click(int x_button, int x, int y);
  void DoubleClick(int x_button, int x, int y);
  // Waits until the server has handled everything sent so far.
  void Sync();
  // True when this connection can grab the pointer (it lets it go again).
  bool CanGrabPointer();
  void GrabPointer();
  void UngrabPointer();
  // Sends the test client's ping; it answers "pong" after all earlier events.
  void Ping(xcb_window_t window);
  // The size and hot spot of the pointer shown now (XFIXES); nullopt when
  // it cannot be read.
  struct PointerShape {
    int width, height, hot_x, hot_y;
  };
  std::optional<PointerShape> CurrentPointer();

 private:
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
};

// Where the X client program of these tests was built.
const char* TestClientProgram();

}  // namespace vyx::testing
