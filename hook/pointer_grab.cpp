/*
 * Takes the pointer of a whole X display and feeds its motion and button events to a callback as
 * queue messages. Grab connects, takes the pointer and makes the stop eventfd; Run then starts
 * Loop on a thread, where ClickTracker tells single presses from double ones. The callback runs on
 * that thread and may call back into ShowPointer, Release and the window queries, which share the
 * connection and the grab's state with Loop without a lock. The destructor wakes and joins the
 * thread before it touches any of them.
 */
#include "hook/pointer_grab.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "hook/click_tracker.h"
#include "hook/x_cursor.h"

namespace vyx::hook {
namespace {

constexpr std::uint16_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

// Another client's grab (a menu that is closing) is waited for this long.
constexpr int kGrabTries = 20;
constexpr auto kGrabRetryDelay = std::chrono::milliseconds(50);

const xcb_screen_t* ScreenOf(xcb_connection_t* c, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; it.rem; ++i, xcb_screen_next(&it)) {
    if (i == number) return it.data;
  }
  return nullptr;
}

std::string NoDisplayReason() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland) return "This Wayland session gives no access to an X11 display (DISPLAY is not set).";
  return "No X11 display is available (DISPLAY is not set).";
}

std::string GrabRefusedReason(std::uint8_t status) {
  switch (status) {
    case XCB_GRAB_STATUS_ALREADY_GRABBED: return "The pointer is held by another program.";
    case XCB_GRAB_STATUS_FROZEN: return "The pointer is frozen by another program.";
    default: return "The X11 display refused to give the pointer to VYX.";
  }
}

}  // namespace

std::expected<std::unique_ptr<PointerGrab>, std::string> PointerGrab::Grab(const Settings& settings) {
  std::string name = settings.display;
  if (name.empty()) {
    if (const char* env = std::getenv("DISPLAY")) name = env;
  }
  if (name.empty()) return std::unexpected(NoDisplayReason());

  // From here on an early return destroys the half-built object, and ~PointerGrab undoes just what
  // the fields have recorded so far.
  std::unique_ptr<PointerGrab> grab(new PointerGrab());
  int screen_number = 0;
  grab->c_ = xcb_connect(name.c_str(), &screen_number);
  const xcb_screen_t* screen = xcb_connection_has_error(grab->c_) ? nullptr : ScreenOf(grab->c_, screen_number);
  if (!screen) return std::unexpected("The X11 display \"" + name + "\" cannot be opened.");
  grab->root_ = screen->root;
  grab->double_click_ms_ = settings.double_click_ms;
  grab->double_click_distance_ = settings.double_click_distance;
  grab->atoms_ = InternWindowAtoms(grab->c_);
  if (settings.pointer) grab->killer_pointer_ = MakeCursor(grab->c_, *screen, *settings.pointer);

  std::uint8_t status = XCB_GRAB_STATUS_NOT_VIEWABLE;
  for (int attempt = 0; attempt < kGrabTries; ++attempt) {
    const std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
        xcb_grab_pointer_reply(grab->c_,
                               xcb_grab_pointer(grab->c_, 0, grab->root_, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, XCB_NONE, grab->killer_pointer_,
                                                XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!reply) return std::unexpected("The X11 display \"" + name + "\" closed the connection.");
    status = reply->status;
    if (status == XCB_GRAB_STATUS_SUCCESS) break;
    // Just these two states can pass by themselves; any other refusal ends the tries at once.
    if (status != XCB_GRAB_STATUS_ALREADY_GRABBED && status != XCB_GRAB_STATUS_FROZEN) break;
    std::this_thread::sleep_for(kGrabRetryDelay);
  }
  if (status != XCB_GRAB_STATUS_SUCCESS) return std::unexpected(GrabRefusedReason(status));
  // Set before the eventfd is made, so that a failure there still releases the grab in the
  // destructor.
  grab->grabbed_ = true;
  grab->shown_pointer_ = grab->killer_pointer_;

  grab->stop_fd_ = ::eventfd(0, EFD_CLOEXEC);
  if (grab->stop_fd_ < 0) return std::unexpected(std::string("The hook's thread cannot be prepared."));
  return grab;
}

void PointerGrab::Run(Handler handler, LostHandler lost) {
  // The callbacks live in the thread's lambda as long as Loop runs. A second Run would assign to a
  // joinable std::thread, which ends the program.
  thread_ = std::thread([this, handler = std::move(handler), lost = std::move(lost)] { Loop(handler, lost); });
}

PointerGrab::~PointerGrab() {
  // Not joinable when Run was never called. The destructor must not run on the grab's own thread,
  // which cannot join itself.
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    // An eventfd write of 8 bytes cannot be short; the thread wakes at once.
    (void)!::write(stop_fd_, &one, sizeof one);
    thread_.join();
  }
  if (stop_fd_ >= 0) ::close(stop_fd_);
  if (!c_) return;
  if (!xcb_connection_has_error(c_)) {
    // The server keeps a freed cursor while the grab still uses it, so it can be freed before
    // Release.
    if (killer_pointer_ != XCB_NONE) xcb_free_cursor(c_, killer_pointer_);
    Release();  // returns once the server has let the pointer go
    xcb_flush(c_);
  }
  xcb_disconnect(c_);
}

void PointerGrab::Loop(const Handler& handler, const LostHandler& lost) {
  ClickTracker clicks(double_click_ms_, double_click_distance_);
  pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    // Replies read inside the handler leave their events queued in xcb:
    // take all of them before waiting on the socket again.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      // The top bit marks events sent by another client with SendEvent; without the mask they
      // would match no type.
      const std::uint8_t type = event->response_type & 0x7F;
      VyxQmsg message{root_, 0, 0, 0, 0, 0, 0};
      if (type == XCB_MOTION_NOTIFY) {
        const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
        message = {root_, WM_MOUSEMOVE, 0, 0, motion->time, motion->root_x, motion->root_y};
      } else if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
        if (const int number = DesktopButton(button->detail)) {
          const unsigned long msg = type == XCB_BUTTON_PRESS
                                        ? clicks.Press(number, button->time, button->root_x, button->root_y)
                                        : ClickTracker::Release(number);
          message = {root_, msg, 0, 0, button->time, button->root_x, button->root_y};
        }
      }
      std::free(event);
      if (message.msg == 0) continue;  // errors and events the hook does not watch
      // x goes in the low and y in the high 16 bits: (300, 20) gives 20 * 65536 + 300 = 1311020.
      // The masks keep the sign bits of a negative coordinate out of the other half.
      message.mp1 = (static_cast<unsigned long>(message.ptl_x) & 0xFFFF) |
                    ((static_cast<unsigned long>(message.ptl_y) & 0xFFFF) << 16);
      handler(message);
    }
    if (xcb_connection_has_error(c_)) {
      if (lost) lost();
      return;
    }
    // Sends what the handler left in xcb's output buffer before the thread sleeps without a time
    // limit.
    xcb_flush(c_);
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    // The eventfd is not read back, so one write is enough to end the loop.
    if (fds[1].revents != 0) return;
  }
}

void PointerGrab::ShowPointer(xcb_cursor_t pointer) {
  if (!grabbed_ || pointer == shown_pointer_) return;
  // The request replaces the event mask as well, so the full mask is passed again; a smaller one
  // would stop some events.
  xcb_change_active_pointer_grab(c_, pointer, XCB_CURRENT_TIME, kPointerEvents);
  xcb_flush(c_);
  shown_pointer_ = pointer;
}

void PointerGrab::Release() {
  // The handler may have released the grab before the destructor calls this again; the second call
  // then does nothing.
  if (!grabbed_) return;
  xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
  // A round trip: once this returns the server has let the pointer go, so
  // whoever hears of the release next can take the pointer.
  std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
  grabbed_ = false;
}

xcb_window_t PointerGrab::ClientWindowAt(int x, int y) const { return hook::ClientWindowAt(c_, root_, atoms_, x, y); }

bool PointerGrab::IsDesktopWindow(xcb_window_t window) const { return hook::IsDesktopWindow(c_, atoms_, window); }

CloseWay PointerGrab::CloseWindow(xcb_window_t window, xcb_timestamp_t time) const {
  return CloseClientWindow(c_, atoms_, window, time);
}

}  // namespace vyx::hook
