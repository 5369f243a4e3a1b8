// The window itself: the emulated display's picture scaled into it at 4:3 with black bars,
// sharp (nearest-neighbour), at the drawable's real size on high-DPI desktops. Resizable;
// Alt+Enter (handled by the frontend) switches fullscreen on and off.
#pragma once

#include <memory>
#include <string>

#include "frontend/render/frame.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace quill::window {

class WindowView {
  public:
    // Opens the window, 1280 x 960 when the screen has room (see defaultWindowScale). Raises
    // std::runtime_error when it cannot. Needs a live SdlSession.
    explicit WindowView(const std::string& title);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // Takes a new picture and shows it.
    void show(const render::Frame& frame);
    // Draws the last picture again (after the window was uncovered or resized).
    void redraw();
    void toggleFullscreen();
    void setTitle(const std::string& title);
    // Frames a second of the display the window is on (60 when the display does not say).
    double refreshRate() const;

  private:
    struct Deleters {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Texture* t) const;
    };
    void upload(const render::Frame& frame);

    std::unique_ptr<SDL_Window, Deleters> window_;
    std::unique_ptr<SDL_Renderer, Deleters> renderer_;
    std::unique_ptr<SDL_Texture, Deleters> texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace quill::window
