// A small X client for the killer's tests: one window at a given place.
//   x_test_client X Y WIDTH HEIGHT [nodelete] [desktop]
// It announces WM_DELETE_WINDOW unless "nodelete" is given, and is a
// desktop window with "desktop". It writes one line per happening to its
// output: "ready <window>" once mapped, "button <n>" and "motion" for
// pointer input it receives, "pong" for the test's ping, and "delete" when
// asked to close, after which it ends with status 0. When its connection is
// closed by the server it ends with status 3.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

void Say(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  bool takes_delete = true;
  bool desktop = false;
  for (int i = 5; i < argc; ++i) {
    if (std::string_view(argv[i]) == "nodelete") takes_delete = false;
    if (std::string_view(argv[i]) == "desktop") desktop = true;
  }
  int screen_number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(c)) return 2;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
  const xcb_screen_t* screen = it.data;

  const xcb_window_t window = xcb_generate_id(c);
  const std::uint32_t values[] = {screen->white_pixel,
                                  XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_POINTER_MOTION |
                                      XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<std::int16_t>(std::atoi(argv[1])),
                    static_cast<std::int16_t>(std::atoi(argv[2])), static_cast<std::uint16_t>(std::atoi(argv[3])),
                    static_cast<std::uint16_t>(std::atoi(argv[4])), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
  const xcb_atom_t delete_window = Atom(c, "WM_DELETE_WINDOW");
  const xcb_atom_t ping = Atom(c, "VYX_TEST_PING");
  if (takes_delete) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &delete_window);
  }
  if (desktop) {
    const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &type);
  }
  xcb_map_window(c, window);
  xcb_flush(c);

  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAP_NOTIFY) {
      std::printf("ready %u\n", window);
      std::fflush(stdout);
    } else if (type == XCB_BUTTON_PRESS) {
      std::printf("button %u\n", reinterpret_cast<xcb_button_press_event_t*>(event)->detail);
      std::fflush(stdout);
    } else if (type == XCB_MOTION_NOTIFY) {
      Say("motion");
    } else if (type == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->type == protocols && message->data.data32[0] == delete_window) {
        Say("delete");
        std::free(event);
        xcb_disconnect(c);
        return 0;
      }
      if (message->type == ping) Say("pong");
    }
    std::free(event);
  }
  xcb_disconnect(c);
  return 3;
}
