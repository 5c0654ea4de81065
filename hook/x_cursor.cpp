/*
 * Uploads a pointer image to the X server and has the RENDER extension make a cursor of it.
 * MakeCursor takes the picture format from FindArgb32 and the matching bytes from ServerPixels,
 * puts them in a pixmap, wraps that in a picture and builds the cursor from the picture. The
 * helper objects on the server last only for the call.
 */
#include "hook/x_cursor.h"

#include <xcb/render.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vyx::hook {
namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};

// The picture format of 32-bit pixels with alpha in the top byte (ARGB32).
xcb_render_pictformat_t FindArgb32(xcb_connection_t* c) {
  const std::unique_ptr<xcb_render_query_pict_formats_reply_t, FreeReply> formats(
      xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
  if (!formats) return XCB_NONE;
  for (auto it = xcb_render_query_pict_formats_formats_iterator(formats.get()); it.rem;
       xcb_render_pictforminfo_next(&it)) {
    const xcb_render_pictforminfo_t& f = *it.data;
    const xcb_render_directformat_t& d = f.direct;
    // Every mask and shift has to match, since ServerPixels packs its words in exactly this
    // layout; a 32-bit format with red and blue swapped would show wrong colours.
    if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && d.alpha_mask == 0xFF && d.alpha_shift == 24 &&
        d.red_mask == 0xFF && d.red_shift == 16 && d.green_mask == 0xFF && d.green_shift == 8 &&
        d.blue_mask == 0xFF && d.blue_shift == 0) {
      return f.id;
    }
  }
  return XCB_NONE;
}

// The image as premultiplied ARGB words in the server's byte order.
std::vector<std::uint8_t> ServerPixels(const PointerImage& image, bool server_lsb_first) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(image.argb.size() * 4);
  for (std::uint32_t pixel : image.argb) {
    const std::uint32_t a = pixel >> 24;
    // RENDER expects colours already multiplied by alpha. Adding 127 rounds to the nearest value:
    // channel 255 at alpha 128 gives 32767 / 255 = 128.
    const auto premultiply = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
    const std::uint32_t word = (a << 24) | (premultiply((pixel >> 16) & 0xFF) << 16) |
                               (premultiply((pixel >> 8) & 0xFF) << 8) | premultiply(pixel & 0xFF);
    // The word 0x80800000 goes out as 00 00 80 80 for an LSB-first server and as 80 80 00 00
    // otherwise.
    for (int i = 0; i < 4; ++i) {
      const int shift = server_lsb_first ? 8 * i : 8 * (3 - i);
      bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    }
  }
  return bytes;
}

}  // namespace

xcb_cursor_t MakeCursor(xcb_connection_t* c, const xcb_screen_t& screen, const PointerImage& image) {
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
  if (!render || !render->present) return XCB_NONE;
  // RENDER wants the client to announce its version before other requests; the answer itself is
  // not used.
  std::free(xcb_render_query_version_reply(c, xcb_render_query_version(c, 0, 11), nullptr));
  const xcb_render_pictformat_t format = FindArgb32(c);
  if (format == XCB_NONE || image.argb.size() != static_cast<std::size_t>(image.width) * image.height) {
    return XCB_NONE;
  }

  const auto width = static_cast<std::uint16_t>(image.width);
  const auto height = static_cast<std::uint16_t>(image.height);
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, 32, pixmap, screen.root, width, height);
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  const std::vector<std::uint8_t> pixels =
      ServerPixels(image, xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST);
  xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, height, 0, 0, 0, 32,
                static_cast<std::uint32_t>(pixels.size()), pixels.data());
  const xcb_render_picture_t picture = xcb_generate_id(c);
  xcb_render_create_picture(c, picture, pixmap, format, 0, nullptr);
  xcb_cursor_t cursor = xcb_generate_id(c);
  // The checked request waits for the server's verdict. A failure in the unchecked steps before
  // it, such as a missing picture, surfaces here as an error too and gives XCB_NONE.
  const xcb_void_cookie_t made = xcb_render_create_cursor_checked(c, cursor, picture, static_cast<std::uint16_t>(image.hot_x),
                                                                  static_cast<std::uint16_t>(image.hot_y));
  if (xcb_generic_error_t* error = xcb_request_check(c, made)) {
    std::free(error);
    cursor = XCB_NONE;
  }
  // The cursor does not depend on these once made, so they go on success and failure alike.
  xcb_render_free_picture(c, picture);
  xcb_free_gc(c, gc);
  xcb_free_pixmap(c, pixmap);
  return cursor;
}

}  // namespace vyx::hook
