/*
 * Paints frames on the CPU and sends only the rectangles the painting reports. Both show and
 * redraw go through paintAndSend, which asks target for the pixels, runs the painting on them and
 * passes its rectangles to send. Painting goes straight into the window's surface when its format
 * allows, otherwise into a staging surface that send blits across. target must run before send,
 * because it sets surface_ and decides whether staging_ exists.
 */
#include "frontend/sdl/surface_presenter.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quill::window {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// 32-bit pixels with 8-bit channels, which the frame scaler writes directly.
bool paintable(const SDL_PixelFormat& format) {
    return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

PixelTarget targetOf(SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    // The pitch counts bytes and the target wants pixels: 2560 bytes a row become a step of 640.
    return {static_cast<std::uint32_t*>(surface.pixels),
            surface.pitch / 4,
            surface.w,
            surface.h,
            {f.Rshift, f.Gshift, f.Bshift}};
}

SDL_Surface* windowSurface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) fail("cannot draw in the window");
    return surface;
}

}  // namespace

void SurfacePresenter::FreeSurface::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window) {
    // Otherwise SDL may back the surface with a GPU texture, uploaded whole at every update.
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Called only for its exception: a window without a surface fails here, at construction, where
    // WindowView can still turn to the renderer.
    windowSurface(window_);
    sender_ = X11Sender::open(window_);
}

SurfacePresenter::~SurfacePresenter() = default;

PixelTarget SurfacePresenter::target(bool& fresh) {
    // Asked for at every paint, since a resize makes SDL's earlier surface invalid.
    SDL_Surface* surface = windowSurface(window_);
    fresh = surface != surface_;
    surface_ = surface;
    if (paintable(*surface->format)) {
        staging_.reset();
        return targetOf(*surface);
    }
    if (!staging_ || staging_->w != surface->w || staging_->h != surface->h) {
        staging_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888));
        if (!staging_) fail("cannot make the window's picture");
        // New staging pixels hold nothing of the last picture, so all must be painted even when
        // the window's surface is the same.
        fresh = true;
    }
    return targetOf(*staging_);
}

void SurfacePresenter::send(const std::vector<PixelRect>& rects) {
    if (rects.empty()) return;
    std::vector<SDL_Rect> sdlRects;
    sdlRects.reserve(rects.size());
    for (const PixelRect& r : rects) sdlRects.push_back({r.x, r.y, r.width, r.height});
    if (staging_) {
        for (const SDL_Rect& r : sdlRects) {
            SDL_Rect to = r;  // the blit may change it
            SDL_BlitSurface(staging_.get(), &r, surface_, &to);
        }
    }
    if (sender_ && sender_->send(*surface_, rects)) {
        sentBySender_ = true;
        return;
    }
    // The sender has its own connection, and the server keeps no order between two connections.
    // Without this wait, older pixels still under way there could land on top of the newer ones
    // from SDL. The flag limits the wait to the first SDL update after a send.
    if (sentBySender_) sender_->finish();  // drawn before what SDL sends now
    sentBySender_ = false;
    SDL_UpdateWindowSurfaceRects(window_, sdlRects.data(), static_cast<int>(sdlRects.size()));
}

void SurfacePresenter::paintAndSend(const Painting& painting) {
    bool fresh = false;
    const PixelTarget pixels = target(fresh);
    SDL_Surface* painted = staging_ ? staging_.get() : surface_;
    if (SDL_MUSTLOCK(painted) && SDL_LockSurface(painted) != 0) fail("cannot draw in the window");
    const std::vector<PixelRect> rects = painting(pixels, fresh);
    if (SDL_MUSTLOCK(painted)) SDL_UnlockSurface(painted);
    send(rects);
}

void SurfacePresenter::show(const render::Frame& frame, bool whole,
                            const std::optional<render::RowRuns>& rows) {
    paintAndSend([&](const PixelTarget& pixels, bool fresh) {
        return picture_.paint(frame, pixels, whole || fresh, rows);
    });
}

void SurfacePresenter::redraw() {
    paintAndSend([&](const PixelTarget& pixels, bool) { return picture_.repaint(pixels); });
}

}  // namespace quill::window
