/*
 * Sends small changes of the window's surface to the X server over a separate connection, as plain
 * image requests. open returns a sender only for an X11 window whose depth uses 32-bit pixels;
 * otherwise the caller gets nullptr and stays with SDL. send either refuses before sending
 * anything, so that the same rectangles can go another way, or queues them all and flushes without
 * waiting. finish is the call that waits, for use before drawing by another connection. Built
 * without QUIL_SEND_ON_X11, open yields nullptr and the rest are stubs.
 */
#include "frontend/sdl/x11_sender.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#if defined(QUIL_SEND_ON_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace quill::window {

#if defined(QUIL_SEND_ON_X11)

namespace {

// Above this many pixels a change goes through SDL's shared memory.
constexpr long kMostSentPixels = 16384;

bool hostIsLittleEndian() {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN;
}

// The bits a pixel of `depth` takes in the server's images.
int bitsPerPixelOf(Display* display, int depth) {
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        // Depth and storage size differ: a depth of 24 is commonly stored in 32 bits. A depth not
        // listed leaves 0, which open turns down.
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    }
    if (formats) XFree(formats);
    return bits;
}

}  // namespace

// Holds the connection and what was made on it. Each pointer is checked on destruction, so open
// can return early at any step and still release just what it had obtained. The display is closed
// last because freeing the GC needs it.
struct X11Sender::Connection {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XImage* image = nullptr;  // a header over the surface's pixels, which it does not own
    const void* imagePixels = nullptr;

    ~Connection() {
        dropImage();
        if (gc) XFreeGC(display, gc);
        if (display) XCloseDisplay(display);
    }

    void dropImage() {
        if (!image) return;
        // XDestroyImage frees the data too, so the pointer is cleared first.
        image->data = nullptr;  // the pixels are the surface's
        XDestroyImage(image);
        image = nullptr;
        imagePixels = nullptr;
    }

    // The pixels are the window's own format: 32 bits, the visual's channel masks.
    bool takes(const SDL_Surface& surface) const {
        const SDL_PixelFormat& f = *surface.format;
        return f.BytesPerPixel == 4 && f.Rmask == visual->red_mask &&
               f.Gmask == visual->green_mask && f.Bmask == visual->blue_mask;
    }

    XImage* imageOf(const SDL_Surface& surface) {
        // The header is kept between sends and rebuilt when the surface's pixels, size or pitch
        // differ, as after a resize.
        if (image && imagePixels == surface.pixels && image->width == surface.w &&
            image->height == surface.h && image->bytes_per_line == surface.pitch) {
            return image;
        }
        dropImage();
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                             static_cast<char*>(surface.pixels), static_cast<unsigned>(surface.w),
                             static_cast<unsigned>(surface.h), 32, surface.pitch);
        if (!image) return nullptr;
        // XCreateImage assumes the server's byte order. The pixels are in the host's, and stating
        // so lets Xlib swap them for a server that differs.
        image->byte_order = hostIsLittleEndian() ? LSBFirst : MSBFirst;
        imagePixels = surface.pixels;
        return image;
    }
};

std::unique_ptr<X11Sender> X11Sender::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    // Opened by the name of SDL's display, so that the window's id means the same window on this
    // connection.
    connection->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!connection->display) return nullptr;
    connection->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(connection->display, connection->window, &attributes)) {
        return nullptr;
    }
    connection->visual = attributes.visual;
    connection->depth = attributes.depth;
    if (bitsPerPixelOf(connection->display, attributes.depth) != 32) return nullptr;
    connection->gc = XCreateGC(connection->display, connection->window, 0, nullptr);
    if (!connection->gc) return nullptr;
    return std::unique_ptr<X11Sender>(new X11Sender(std::move(connection)));
}

X11Sender::X11Sender(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

X11Sender::~X11Sender() = default;

bool X11Sender::send(const SDL_Surface& surface, const std::vector<PixelRect>& rects) {
    long pixels = 0;
    for (const PixelRect& r : rects) pixels += static_cast<long>(r.width) * r.height;
    // The limit is on the sum over all rectangles: one of 128 x 128 is exactly 16384 and still
    // goes, one of 129 x 128 does not.
    if (pixels > kMostSentPixels || !connection_->takes(surface)) return false;
    XImage* image = connection_->imageOf(surface);
    if (!image) return false;
    for (const PixelRect& r : rects) {
        // Within the surface: the rectangles come from it, but a request outside the image
        // would be an error, and Xlib's default for an error is to end the program.
        const int x = std::max(r.x, 0);
        const int y = std::max(r.y, 0);
        // The right edge is clipped before x is taken off: x -5 and width 20 give x 0 and w 15. A
        // rectangle wholly outside ends at zero or below and is skipped.
        const int w = std::min(r.x + r.width, surface.w) - x;
        const int h = std::min(r.y + r.height, surface.h) - y;
        if (w <= 0 || h <= 0) continue;
        XPutImage(connection_->display, connection_->window, connection_->gc, image, x, y, x, y,
                  static_cast<unsigned>(w), static_cast<unsigned>(h));
    }
    // Pushes the requests out without waiting for the server. Xlib has copied the pixels by now,
    // so the surface can be painted again at once.
    XFlush(connection_->display);
    return true;
}

void X11Sender::finish() {
    // Returns once the server has processed everything sent here; False keeps queued events.
    XSync(connection_->display, False);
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
