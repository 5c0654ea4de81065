// The desktop-wide pointer watch on an X display: an active grab of the
// pointer on the root window, and a thread that turns every pointer event
// into a queue message for the hook procedure. While the grab holds, no
// other client sees the pointer move or its buttons, and none can change
// the pointer shape.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "hook/vyxhook.h"
#include "hook/x_windows.h"
#include "resources/pointer_image.h"

namespace vyx::hook {

class PointerGrab {
 public:
  struct Settings {
    std::string display;  // empty: $DISPLAY
    std::uint32_t double_click_ms = 0;
    int double_click_distance = 0;
    const PointerImage* pointer = nullptr;  // shown while grabbed; nullptr: the pointer stays as it is
  };
  using Handler = std::function<void(VyxQmsg&)>;
  using LostHandler = std::function<void()>;

  // Connects to the display and grabs the pointer, retrying for a second
  // while another client holds it (a menu closing). On failure the reason,
  // as one sentence, and nothing is left grabbed or connected.
  static std::expected<std::unique_ptr<PointerGrab>, std::string> Grab(const Settings& settings);

  // Starts the thread that hands each pointer message to handler, and calls
  // lost once if the display connection breaks.
  void Run(Handler handler, LostHandler lost);

  // Stops the thread, releases the grab (returning once the server has let
  // the pointer go) and the pointer, disconnects.
  ~PointerGrab();
  PointerGrab(const PointerGrab&) = delete;
  PointerGrab& operator=(const PointerGrab&) = delete;

  // The pointer made from Settings::pointer (XCB_NONE when none).
  xcb_cursor_t KillerPointer() const { return killer_pointer_; }

  // For the handler, on the grab's thread only:
  // Shows pointer while grabbed (XCB_NONE: the windows' own pointers).
  void ShowPointer(xcb_cursor_t pointer);
  // Releases the grab and returns once the server has done so; the thread
  // goes on until the grab is destroyed.
  void Release();
  // The top-level client window at a screen point (XCB_NONE: the root).
  xcb_window_t ClientWindowAt(int x, int y) const;
  bool IsDesktopWindow(xcb_window_t window) const;
  CloseWay CloseWindow(xcb_window_t window, xcb_timestamp_t time) const;

 private:
  PointerGrab() = default;
  void Loop(const Handler& handler, const LostHandler& lost);
  void Dispatch(const xcb_generic_event_t& event, const Handler& handler);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  WindowAtoms atoms_;
  xcb_cursor_t killer_pointer_ = XCB_NONE;
  xcb_cursor_t shown_pointer_ = XCB_NONE;
  bool grabbed_ = false;
  std::uint32_t double_click_ms_ = 0;
  int double_click_distance_ = 0;
  int stop_fd_ = -1;  // eventfd that wakes the thread to stop
  std::thread thread_;
};

}  // namespace vyx::hook
