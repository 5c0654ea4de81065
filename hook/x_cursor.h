// An X pointer (cursor) made from a pointer image of the resource library.
#pragma once

#include <xcb/xcb.h>

#include "resources/pointer_image.h"

namespace vyx::hook {

// A full-colour pointer made with the RENDER extension; XCB_NONE when the
// server cannot make one (no RENDER, no 32-bit picture format). The caller
// frees it with xcb_free_cursor.
xcb_cursor_t MakeCursor(xcb_connection_t* c, const xcb_screen_t& screen, const PointerImage& image);

}  // namespace vyx::hook
