// The window itself: the emulated display's picture scaled into it at 4:3 with black bars,
// sharp (nearest-neighbour), at the drawable's real size on high-DPI desktops. Resizable;
// Alt+Enter (handled by the frontend) switches fullscreen on and off.
//
// Frames are presented through the window's surface by default (scaled on the CPU, only what
// changed is sent: see surface_presenter.h), or through an SDL renderer when asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/render/frame.h"
#include "frontend/sdl/renderer_presenter.h"
#include "frontend/sdl/surface_presenter.h"

struct SDL_Window;

namespace quill::window {

enum class PresentPath { Surface, Renderer };

// The path named by QUIL_PRESENT's value: "surface" or "renderer"; nothing for another text.
std::optional<PresentPath> parsePresentPath(std::string_view text);

class WindowView {
  public:
    // Opens the window, 1280 x 960 when the screen has room (see defaultWindowScale). Raises
    // std::runtime_error when it cannot. Needs a live SdlSession. When the window has no
    // surface to draw in, the renderer is used instead (with a note on standard error).
    explicit WindowView(const std::string& title, PresentPath path = PresentPath::Surface);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // Takes a new picture and shows it; all of the window again when `whole` (it was
    // uncovered or resized). When `rows` are given, the picture differs from the last one in
    // those rows only.
    void show(const render::Frame& frame, bool whole = false,
              const std::optional<render::RowRuns>& rows = std::nullopt);
    // Draws the last picture again (after the window was uncovered or resized).
    void redraw();
    void toggleFullscreen();
    void setTitle(const std::string& title);
    // Frames a second of the display the window is on (60 when the display does not say).
    double refreshRate() const;
    // SDL's window, for the frontend's event wait.
    SDL_Window* sdlWindow() const { return window_.get(); }

  private:
    struct Deleters {
        void operator()(SDL_Window* w) const;
    };

    std::unique_ptr<SDL_Window, Deleters> window_;
    int windowedWidth_ = 0;  // the window's size before fullscreen
    int windowedHeight_ = 0;
    std::variant<std::unique_ptr<SurfacePresenter>, std::unique_ptr<RendererPresenter>> presenter_;
};

}  // namespace quill::window
