/*
 * Owns the SDL window and passes frames to one of two presenters held in a variant. The
 * constructor settles the choice: it tries the surface path when asked for it and falls back to
 * the renderer if that throws. After that, show and redraw only dispatch on the alternative held.
 * The presenter works on the window's raw pointer, so it is declared after window_ and destroyed
 * before it.
 */
#include "frontend/sdl/window_view.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "frontend/present/letterbox.h"

namespace quill::window {

namespace {

constexpr double kAssumedRefreshRate = 60;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;

int firstWindowScale() {
    SDL_Rect usable{};
    // With no bounds to measure, the preferred scale is taken without checking that it fits.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kPreferredWindowScale;
    return defaultWindowScale(usable.w, usable.h);
}

}  // namespace

std::optional<PresentPath> parsePresentPath(std::string_view text) {
    if (text == "surface") return PresentPath::Surface;
    if (text == "renderer") return PresentPath::Renderer;
    return std::nullopt;
}

void WindowView::Deleters::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

WindowView::WindowView(const std::string& title, PresentPath path) {
    const int scale = firstWindowScale();
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kBaseWindowWidth * scale, kBaseWindowHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_)
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    if (path == PresentPath::Surface) {
        try {
            presenter_ = std::make_unique<SurfacePresenter>(window_.get());
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "quillomatic: %s; drawing through SDL's renderer instead\n",
                         e.what());
            path = PresentPath::Renderer;
        }
    }
    // Not an else: the catch above changes path to get here. Assigning this pointer also switches
    // the variant's alternative, which show relies on. An exception from here leaves the
    // constructor, as there is no further fallback.
    if (path == PresentPath::Renderer) {
        presenter_ = std::make_unique<RendererPresenter>(window_.get());
    }
    // SDL delivers typed characters as SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
}

WindowView::~WindowView() = default;

void WindowView::show(const render::Frame& frame, bool whole,
                      const std::optional<render::RowRuns>& rows) {
    if (const auto* surface = std::get_if<std::unique_ptr<SurfacePresenter>>(&presenter_)) {
        (*surface)->show(frame, whole, rows);
    } else {
        // The renderer path takes the full frame each time, so whole and rows have no use here.
        std::get<std::unique_ptr<RendererPresenter>>(presenter_)->show(frame);
    }
}

void WindowView::redraw() {
    std::visit([](const auto& presenter) { presenter->redraw(); }, presenter_);
}

// Leaving fullscreen sets the size the window had before again: with no window manager the X
// window never changes size, and SDL would go on drawing for the fullscreen size it assumed.
void WindowView::toggleFullscreen() {
    SDL_Window* window = window_.get();
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
        // Read before the switch, since afterwards SDL reports the fullscreen size.
        SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
    }
}

void WindowView::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

double WindowView::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // Some displays report a rate of 0. The caller divides by the result to get its frame period,
    // so it must be above zero.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return kAssumedRefreshRate;
    }
    return mode.refresh_rate;
}

}  // namespace quill::window
