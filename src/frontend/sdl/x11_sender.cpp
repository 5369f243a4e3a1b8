#include "frontend/sdl/x11_sender.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(QUIL_SEND_ON_X11)
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

namespace quill::window {

#if defined(QUIL_SEND_ON_X11)

namespace {

// Above this many pixels a change goes through SDL's shared memory.
constexpr long kMostSentPixels = 16384;

template <class Reply>
struct FreeReply {
    void operator()(Reply* r) const { std::free(r); }
};
template <class Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply<Reply>>;

// The visual `id` of the screens' depths, nothing when the server has none of that id.
const xcb_visualtype_t* visualOf(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id) return visuals.data;
            }
        }
    }
    return nullptr;
}

// The server keeps pixels of `depth` in 32 bits, rows padded to 32 bits, in the host's byte
// order: the surface's rows can be sent as they are.
bool takesRowsAsTheyAre(const xcb_setup_t* setup, std::uint8_t depth) {
    const bool littleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
    for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i) {
        if (formats[i].depth == depth)
            return formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32;
    }
    return false;
}

}  // namespace

struct X11Sender::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    std::uint32_t red = 0, green = 0, blue = 0;  // the window's channel masks

    ~Connection() {
        if (connection) xcb_disconnect(connection);
    }

    // The pixels are the window's own format: 32 bits, the visual's channel masks.
    bool takes(const SDL_Surface& surface) const {
        const SDL_PixelFormat& f = *surface.format;
        return f.BytesPerPixel == 4 && f.Rmask == red && f.Gmask == green && f.Bmask == blue;
    }

    // Takes what the server sent (nothing is asked for; an error is dropped).
    void dropEvents() const {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    }
};

std::unique_ptr<X11Sender> X11Sender::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto c = std::make_unique<Connection>();
    c->connection = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    if (xcb_connection_has_error(c->connection)) return nullptr;
    c->window = static_cast<xcb_window_t>(info.info.x11.window);
    const ReplyOf<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        c->connection, xcb_get_window_attributes(c->connection, c->window), nullptr));
    const ReplyOf<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c->connection, xcb_get_geometry(c->connection, c->window), nullptr));
    if (!attributes || !geometry) return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(c->connection);
    const xcb_visualtype_t* visual = visualOf(setup, attributes->visual);
    if (!visual || !takesRowsAsTheyAre(setup, geometry->depth)) return nullptr;
    c->depth = geometry->depth;
    c->red = visual->red_mask;
    c->green = visual->green_mask;
    c->blue = visual->blue_mask;
    c->gc = xcb_generate_id(c->connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c->connection, c->gc, c->window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return std::unique_ptr<X11Sender>(new X11Sender(std::move(c)));
}

X11Sender::X11Sender(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Sender::~X11Sender() = default;

// Each rectangle's rows are copied out of the surface into a request of its own; the requests
// are written out together, with no reply waited for.
bool X11Sender::send(const SDL_Surface& surface, const std::vector<PixelRect>& rects) {
    long pixels = 0;
    for (const PixelRect& r : rects) pixels += static_cast<long>(r.width) * r.height;
    if (pixels > kMostSentPixels || !connection_->takes(surface)) return false;
    std::vector<std::uint32_t> rows;
    for (const PixelRect& r : rects) {
        // Within the surface: the rectangles come from it, but a request outside the window
        // would be an error.
        const int x = std::max(r.x, 0);
        const int y = std::max(r.y, 0);
        const int w = std::min(r.x + r.width, surface.w) - x;
        const int h = std::min(r.y + r.height, surface.h) - y;
        if (w <= 0 || h <= 0) continue;
        rows.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int row = 0; row < h; ++row) {
            const auto* from = static_cast<const std::uint32_t*>(surface.pixels) +
                               static_cast<std::ptrdiff_t>(y + row) * (surface.pitch / 4) + x;
            std::copy_n(from, w, rows.begin() + static_cast<std::ptrdiff_t>(row) * w);
        }
        // The request is copied into the connection's buffer or written at once.
        xcb_put_image(connection_->connection, XCB_IMAGE_FORMAT_Z_PIXMAP, connection_->window,
                      connection_->gc, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h),
                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0,
                      connection_->depth, static_cast<std::uint32_t>(rows.size() * 4),
                      reinterpret_cast<const std::uint8_t*>(rows.data()));
    }
    xcb_flush(connection_->connection);
    return true;
}

void X11Sender::finish() {
    xcb_connection_t* c = connection_->connection;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    connection_->dropEvents();
}

#else

struct X11Sender::Connection {};

std::unique_ptr<X11Sender> X11Sender::open(SDL_Window*) {
    return nullptr;
}

X11Sender::X11Sender(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Sender::~X11Sender() = default;

bool X11Sender::send(const SDL_Surface&, const std::vector<PixelRect>&) {
    return false;
}

void X11Sender::finish() {}

#endif

}  // namespace quill::window
