// The windows of an X display as the killer sees them: the top-level client
// window under a point, whether a window is the desktop, and closing a
// client window the way the window manager's close does.
#pragma once

#include <xcb/xcb.h>

namespace vyx::hook {

struct WindowAtoms {
  xcb_atom_t wm_state = XCB_NONE;
  xcb_atom_t wm_protocols = XCB_NONE;
  xcb_atom_t wm_delete_window = XCB_NONE;
  xcb_atom_t net_wm_window_type = XCB_NONE;
  xcb_atom_t net_wm_window_type_desktop = XCB_NONE;
};

// Interns the atoms above (one round trip).
WindowAtoms InternWindowAtoms(xcb_connection_t* c);

// The top-level client window at the screen point (x, y): the window that
// carries WM_STATE at or below the root's child there (a window manager's
// frame holds the client), else that child itself (no window manager).
// XCB_NONE where only the root window is.
xcb_window_t ClientWindowAt(xcb_connection_t* c, xcb_window_t root, const WindowAtoms& atoms, int x, int y);

// True for a window that draws the desktop (_NET_WM_WINDOW_TYPE_DESKTOP).
bool IsDesktopWindow(xcb_connection_t* c, const WindowAtoms& atoms, xcb_window_t window);

enum class CloseWay {
  Deleted,       // sent WM_DELETE_WINDOW: the application closes the window itself
  Disconnected,  // the window does not take WM_DELETE_WINDOW: its client was disconnected
  Failed,        // the window is gone or the server refused
};

// Closes a client window: WM_DELETE_WINDOW (with the time of the click)
// when the window takes it, else the X server disconnects its client.
// Returns once the server has handled the request.
CloseWay CloseClientWindow(xcb_connection_t* c, const WindowAtoms& atoms, xcb_window_t window, xcb_timestamp_t time);

}  // namespace vyx::hook
