/*
 * Finds the application window under a point of the screen and asks it to close, or cuts off its
 * client. ClientWindowAt goes from the root's child down to the window with WM_STATE, and its
 * result is what IsDesktopWindow and CloseClientWindow are meant to take. All of them work with
 * the atoms from InternWindowAtoms, which has to run first on the same display. Apart from those
 * atoms nothing is remembered between calls: each one asks the server afresh and waits for its
 * replies.
 */
#include "hook/x_windows.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <span>

namespace vyx::hook {
namespace {

// Replies of xcb are malloc'ed.
struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The search below the root's child for the window with WM_STATE looks at
// no more windows than this (a frame holds one client a few levels down).
constexpr std::size_t kMaxSearchedWindows = 4096;

bool HasProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  // A length of 0 fetches no data; the reply's type alone tells, being XCB_NONE when the window
  // lacks the property.
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  return reply && reply->type != XCB_NONE;
}

// The atoms in an ATOM-typed property (at most 64 are read).
bool PropertyHoldsAtom(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t wanted) {
  // An atom that could not be interned is 0; without this test it could match a 0 stored in the
  // property.
  if (property == XCB_NONE || wanted == XCB_NONE) return false;
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr));
  // When the property has another type, the server reports that type and sends no value, so there
  // are no atoms to read.
  if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (xcb_atom_t atom : std::span(atoms, count > 0 ? count : 0)) {
    if (atom == wanted) return true;
  }
  return false;
}

// The window carrying WM_STATE at or below top, breadth first; XCB_NONE
// when there is none.
xcb_window_t FindWmState(xcb_connection_t* c, xcb_window_t top, xcb_atom_t wm_state) {
  if (wm_state == XCB_NONE) return XCB_NONE;
  std::deque<xcb_window_t> queue{top};
  std::size_t searched = 0;
  while (!queue.empty() && searched++ < kMaxSearchedWindows) {
    const xcb_window_t window = queue.front();
    queue.pop_front();
    if (HasProperty(c, window, wm_state)) return window;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    // A window may vanish during the search; its missing reply skips that branch and the rest of
    // the queue goes on.
    if (!tree) continue;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    queue.insert(queue.end(), children, children + (count > 0 ? count : 0));
  }
  return XCB_NONE;
}

}  // namespace

WindowAtoms InternWindowAtoms(xcb_connection_t* c) {
  const char* names[] = {"WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_WINDOW_TYPE",
                         "_NET_WM_WINDOW_TYPE_DESKTOP"};
  xcb_intern_atom_cookie_t cookies[5];
  // All five requests go out before the first reply is read, so the lookup costs about one round
  // trip instead of five. The order of names must stay that of the initialisers in the return
  // below.
  for (int i = 0; i < 5; ++i) {
    cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
  }
  xcb_atom_t atoms[5] = {};
  for (int i = 0; i < 5; ++i) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
    atoms[i] = reply ? reply->atom : XCB_NONE;
  }
  return WindowAtoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4]};
}

xcb_window_t ClientWindowAt(xcb_connection_t* c, xcb_window_t root, const WindowAtoms& atoms, int x, int y) {
  // Translating from root to root leaves the position as it is; the request is made for its child
  // field, the mapped child of the root that contains the point.
  const Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, root, root, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
      nullptr));
  if (!at || at->child == XCB_NONE) return XCB_NONE;
  const xcb_window_t client = FindWmState(c, at->child, atoms.wm_state);
  // Without WM_STATE anywhere below, as for a menu or with no window manager running, the root's
  // child itself is the answer.
  return client != XCB_NONE ? client : at->child;
}

bool IsDesktopWindow(xcb_connection_t* c, const WindowAtoms& atoms, xcb_window_t window) {
  return PropertyHoldsAtom(c, window, atoms.net_wm_window_type, atoms.net_wm_window_type_desktop);
}

CloseWay CloseClientWindow(xcb_connection_t* c, const WindowAtoms& atoms, xcb_window_t window, xcb_timestamp_t time) {
  if (PropertyHoldsAtom(c, window, atoms.wm_protocols, atoms.wm_delete_window)) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.wm_protocols;
    event.data.data32[0] = atoms.wm_delete_window;
    event.data.data32[1] = time;
    // With an empty event mask the server delivers the event to the client that created the
    // window. Deleted therefore means only that the request was sent without error; the program
    // may still ask its user or stay open.
    const xcb_void_cookie_t sent = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                          reinterpret_cast<const char*>(&event));
    const Reply<xcb_generic_error_t> error(xcb_request_check(c, sent));
    return error ? CloseWay::Failed : CloseWay::Deleted;
  }
  // For a window that does not take WM_DELETE_WINDOW, or whose WM_PROTOCOLS cannot be read, the
  // server closes the owner's whole connection, so all windows of that client go, not just this
  // one.
  const Reply<xcb_generic_error_t> error(xcb_request_check(c, xcb_kill_client_checked(c, window)));
  return error ? CloseWay::Failed : CloseWay::Disconnected;
}

}  // namespace vyx::hook
