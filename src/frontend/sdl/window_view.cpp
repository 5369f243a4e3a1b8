#include "frontend/sdl/window_view.h"

#include <SDL.h>

#include <stdexcept>

#include "frontend/sdl/letterbox.h"

namespace quill::window {

namespace {

constexpr double kAssumedRefreshRate = 60;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

static_assert(sizeof(cga::Rgb) == 3, "frames are uploaded as packed 24-bit pixels");

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

int firstWindowScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kPreferredWindowScale;
    return defaultWindowScale(usable.w, usable.h);
}

}  // namespace

void WindowView::Deleters::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void WindowView::Deleters::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}
void WindowView::Deleters::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

WindowView::WindowView(const std::string& title) {
    const int scale = firstWindowScale();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kBaseWindowWidth * scale, kBaseWindowHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) fail("cannot draw in the window");
    SDL_StartTextInput();
}

WindowView::~WindowView() = default;

void WindowView::upload(const render::Frame& frame) {
    if (!texture_ || frame.width != textureWidth_ || frame.height != textureHeight_) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB24,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height));
        if (!texture_) fail("cannot make the picture's texture");
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        textureWidth_ = frame.width;
        textureHeight_ = frame.height;
    }
    SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(cga::Rgb)));
}

void WindowView::show(const render::Frame& frame) {
    upload(frame);
    redraw();
}

void WindowView::redraw() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
    if (texture_) {
        const PixelRect box = letterbox4by3(width, height);
        const SDL_Rect target{box.x, box.y, box.width, box.height};
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    }
    SDL_RenderPresent(renderer_.get());
}

void WindowView::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowView::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

double WindowView::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return kAssumedRefreshRate;
    }
    return mode.refresh_rate;
}

}  // namespace quill::window
