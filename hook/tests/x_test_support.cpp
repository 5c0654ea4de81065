/*
 * Drives a private X server for the hook's tests: it starts Xvfb and small client programs, sends
 * fake pointer input and looks at the pointer from outside. Spawn is the base for XvfbServer and
 * ChildProcess, and TestWindow runs the test client through ChildProcess and reads its answers as
 * lines of text. The display name found by XvfbServer::Start is what TestWindow and XTestInput
 * need, so the server has to be up first. The input calls end with a round trip, so the server has
 * carried them out when they return.
 */
#include "hook/tests/x_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace vyx::testing {
namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // Without a further colon find gives npos, which min cuts to the string's end; start then goes
    // past the size and ends the loop after the last entry.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Forks and runs program with args; in the child, fd `keep` (if >= 0)
// becomes fd 3, stdout goes to out_fd (or /dev/null), stdin and stderr to
// /dev/null. The child dies with the test process.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int out_fd, int keep,
            const std::string& display) {
  std::vector<std::string> env_display = {"DISPLAY=" + display};
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The environment is built before the fork: the child only calls
  // async-signal-safe functions.
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    // DISPLAY of the test's own environment is left out, so the child sees the given one or, for
    // Xvfb, none.
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env_text.emplace_back(*e);
  }
  if (!display.empty()) env_text.push_back(env_display[0]);
  std::vector<char*> envp;
  // Pointers are taken after env_text is complete: adding to it could move the strings.
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  // Also the way out for a failed fork: -1 goes back to the caller, and EndChild ignores it.
  if (pid != 0) {
    if (null_fd >= 0) ::close(null_fd);
    return pid;
  }
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // If the parent died between fork and prctl, its death signal would not come, so the child
  // checks that it still has the same parent.
  if (::getppid() != parent) ::_exit(126);
  ::dup2(null_fd, 0);
  ::dup2(out_fd >= 0 ? out_fd : null_fd, 1);
  ::dup2(null_fd, 2);
  // The pipe ends are opened close-on-exec. dup2 makes a copy without that flag, but dup2(3, 3)
  // does nothing, so in that case the flag is cleared by hand.
  if (keep >= 0) {
    if (keep == 3) {
      ::fcntl(3, F_SETFD, 0);
    } else {
      ::dup2(keep, 3);
    }
  }
  ::execve(program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

// Ends a child: SIGTERM, then SIGKILL after a second.
void EndChild(pid_t pid) {
  // kill with 0 or -1 would signal a whole process group or every process in reach.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Waits until fd is readable; false after timeout.
bool WaitReadable(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, static_cast<int>(left));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

}  // namespace

// --- XvfbServer --------------------------------------------------------------

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Stop() {
  EndChild(pid_);
  // Keeps a second Stop, such as the destructor's after a test's own, from signalling a pid that
  // is already reaped.
  pid_ = -1;
}

bool XvfbServer::Start(int width, int height) {
  const std::string program = FindInPath("Xvfb");
  if (program.empty()) {
    reason_ = "Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    reason_ = "no pipe for Xvfb";
    return false;
  }
  // -displayfd: Xvfb picks a free display number and writes it to fd 3.
  const std::vector<std::string> args = {"-displayfd", "3", "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                                         "-nolisten", "tcp", "-noreset"};
  pid_ = Spawn(program, args, -1, fds[1], "");
  ::close(fds[1]);
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (number.find('\n') == std::string::npos) {
    if (!WaitReadable(fds[0], deadline)) {
      reason_ = "Xvfb did not report a display within 15 s";
      break;
    }
    char chunk[32];
    const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    // The parent has closed its own write end, so the end of Xvfb shows here as 0 and not as a
    // wait until the deadline.
    if (n <= 0) {
      reason_ = "Xvfb ended before it was ready";
      break;
    }
    number.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    EndChild(pid_);
    pid_ = -1;
    return false;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

// --- ChildProcess ------------------------------------------------------------

ChildProcess::~ChildProcess() {
  // With a status the child is already reaped and its pid may belong to another process.
  if (!status_) EndChild(pid_);
  if (out_fd_ >= 0) ::close(out_fd_);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& display) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_ = Spawn(program, args, fds[1], -1, display);
  ::close(fds[1]);
  out_fd_ = fds[0];
  return pid_ > 0;
}

// Gives the next line without its newline. One read can bring several lines; what is left stays in
// buffer_ for the next call, which looks there first, even with a timeout of 0.
std::optional<std::string> ChildProcess::ReadLine(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (const std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    if (out_fd_ < 0 || !WaitReadable(out_fd_, deadline)) return std::nullopt;
    char chunk[256];
    const ssize_t n = ::read(out_fd_, chunk, sizeof chunk);
    if (n <= 0) {
      ::close(out_fd_);
      out_fd_ = -1;
      return std::nullopt;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<std::vector<std::string>> ChildProcess::ReadUntil(const std::string& until, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::vector<std::string> lines;
  for (;;) {
    // One deadline covers all lines, so a client that keeps talking cannot stretch the wait; lines
    // read before a timeout are dropped.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    std::optional<std::string> line = ReadLine(left.count() > 0 ? left : milliseconds(0));
    if (!line) return std::nullopt;
    if (*line == until) return lines;
    lines.push_back(std::move(*line));
  }
}

std::optional<int> ChildProcess::WaitExit(milliseconds timeout) {
  // A child can be reaped just once, so its status is kept for later calls and for the destructor.
  if (status_) return status_;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      // A child ended by a signal gets 128 plus the signal's number, as in a shell, so SIGKILL (9)
      // gives 137.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

// --- TestWindow --------------------------------------------------------------

bool TestWindow::Start(const std::string& display, const Options& options) {
  options_ = options;
  std::vector<std::string> args = {std::to_string(options.x), std::to_string(options.y),
                                   std::to_string(options.width), std::to_string(options.height)};
  if (!options.takes_delete) args.emplace_back("nodelete");
  if (options.desktop) args.emplace_back("desktop");
  if (!process_.Start(TestClientProgram(), args, display)) return false;
  // The client writes this once its window is mapped, so input sent after Start finds the window
  // there.
  const std::optional<std::string> ready = process_.ReadLine(milliseconds(10000));
  if (!ready || ready->rfind("ready ", 0) != 0) return false;
  window_ = static_cast<xcb_window_t>(std::strtoul(ready->c_str() + 6, nullptr, 10));
  return window_ != XCB_NONE;
}

// --- XTestInput --------------------------------------------------------------

XTestInput::~XTestInput() {
  if (c_) xcb_disconnect(c_);
}

bool XTestInput::Connect(const std::string& display) {
  int screen = 0;
  c_ = xcb_connect(display.c_str(), &screen);
  if (xcb_connection_has_error(c_)) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return false;
  root_ = it.data->root;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &xcb_test_id);
  return xtest && xtest->present;
}

void XTestInput::MoveTo(int x, int y) {
  // Detail 0 makes the position absolute, counted from the root's corner.
  xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 0);
  Sync();
}

void XTestInput::Click(int x_button) {
  const auto button = static_cast<std::uint8_t>(x_button);
  xcb_test_fake_input(c_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  Sync();
}

void XTestInput::Click(int x_button, int x, int y) {
  MoveTo(x, y);
  Click(x_button);
}

void XTestInput::DoubleClick(int x_button, int x, int y) {
  MoveTo(x, y);
  const auto button = static_cast<std::uint8_t>(x_button);
  // Both clicks go out with no round trip between them, so hardly any time passes from the first
  // press to the second.
  for (int i = 0; i < 2; ++i) {
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  Sync();
}

// The server handles a connection's requests in order, so the answer to this cheap question means
// that all before it are done. It does not mean that other clients have handled the resulting
// events.
void XTestInput::Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

// Tries a grab and gives it back at once. Not for use while this connection holds the pointer
// itself: the server would grant it again, and the grab would then be lost.
bool XTestInput::CanGrabPointer() {
  const std::unique_ptr<xcb_grab_pointer_reply_t, FreeReply> reply(xcb_grab_pointer_reply(
      c_,
      xcb_grab_pointer(c_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                       XCB_NONE, XCB_CURRENT_TIME),
      nullptr));
  const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
  if (granted) UngrabPointer();
  return granted;
}

void XTestInput::GrabPointer() {
  std::free(xcb_grab_pointer_reply(c_,
                                   xcb_grab_pointer(c_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                   nullptr));
}

void XTestInput::UngrabPointer() {
  xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
  Sync();
}

void XTestInput::Ping(xcb_window_t window) {
  const char name[] = "VYX_TEST_PING";
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
      xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr));
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom ? atom->atom : XCB_NONE;
  // With an empty event mask the server sends the event to the client that created the window,
  // whatever events it has selected.
  xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  Sync();
}

std::optional<XTestInput::PointerShape> XTestInput::CurrentPointer() {
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c_, &xcb_xfixes_id);
  if (!xfixes || !xfixes->present) return std::nullopt;
  // XFixes requires a client to state its version before other requests.
  std::free(xcb_xfixes_query_version_reply(c_, xcb_xfixes_query_version(c_, 4, 0), nullptr));
  const std::unique_ptr<xcb_xfixes_get_cursor_image_reply_t, FreeReply> image(
      xcb_xfixes_get_cursor_image_reply(c_, xcb_xfixes_get_cursor_image(c_), nullptr));
  if (!image) return std::nullopt;
  return PointerShape{image->width, image->height, image->xhot, image->yhot};
}

const char* TestClientProgram() { return VYX_X_TEST_CLIENT; }

}  // namespace vyx::testing
