// Presents frames through the window's own surface, without a GPU: each frame is scaled into
// the surface on the CPU, and only the rectangles whose pixels changed are sent to the display
// (under X11 small changes on a connection of the presenter's own, x11_sender.h, large ones
// through SDL's shared memory). A blinking cursor then sends one cell, a moving dot a few
// pixels, where a GPU renderer would upload and draw the whole window each time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "frontend/present/present.h"
#include "frontend/sdl/x11_sender.h"

struct SDL_Window;
struct SDL_Surface;

namespace quill::window {

class SurfacePresenter {
  public:
    // Raises std::runtime_error when the window has no surface to draw in.
    explicit SurfacePresenter(SDL_Window* window);
    ~SurfacePresenter();
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Shows `frame`: what changed since the last (only in `rows` when given), or all of the
    // window when `whole`.
    void show(const render::Frame& frame, bool whole, const std::optional<render::RowRuns>& rows);
    // Shows the last frame again, all of the window.
    void redraw();

  private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    // The pixels to paint into, for the window's surface as it is now; `fresh` says the
    // surface is a new one (the window was resized), whose pixels must all be painted.
    PixelTarget target(bool& fresh);
    void send(const std::vector<PixelRect>& rects);
    // Paints into the window's pixels (the target, and whether it is fresh) and sends the
    // rectangles painted.
    using Painting = std::function<std::vector<PixelRect>(const PixelTarget&, bool)>;
    void paintAndSend(const Painting& painting);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the window's, owned by SDL
    // Painted instead of the surface, and copied into it, when its pixels are not 32-bit.
    std::unique_ptr<SDL_Surface, FreeSurface> staging_;
    std::unique_ptr<X11Sender> sender_;  // when under X11
    bool sentBySender_ = false;          // the last rectangles went by sender_
    WindowPicture picture_;
};

}  // namespace quill::window
