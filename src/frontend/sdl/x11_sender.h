// Sends small changes of the window's surface to the X server on an XCB connection of its own,
// without waiting for the server. SDL's own update (shared memory, then XSync) waits for the
// server's reply at every present: a round trip that cost more than all the rest of a present
// of a few dots. The pixels are copied into the requests, so the surface may be painted again
// at once and nothing need be waited for; XCB writes them out in one writev, and reads nothing
// back (Xlib's flush also looks for events, two more system calls a present). Large changes
// still go through SDL, whose shared memory is cheaper for them.
#pragma once

#include <memory>
#include <vector>

#include "frontend/present/present.h"

struct SDL_Window;
struct SDL_Surface;

namespace quill::window {

class X11Sender {
  public:
    // Nothing when the window is not on X11 (or X11 was not built in), or the server cannot
    // take the surface's pixels as they are.
    static std::unique_ptr<X11Sender> open(SDL_Window* window);
    ~X11Sender();
    X11Sender(const X11Sender&) = delete;
    X11Sender& operator=(const X11Sender&) = delete;

    // Sends `rects` of `surface` (the window's, 32-bit) and says so; false, sending nothing,
    // when they are too large or the surface's format is not the window's.
    bool send(const SDL_Surface& surface, const std::vector<PixelRect>& rects);
    // Waits until the server has done everything sent, so that what SDL sends next is drawn
    // after it.
    void finish();

  private:
    struct Connection;
    explicit X11Sender(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace quill::window
