// quill-window-capture WINDOW WIDTH HEIGHT OUT.png: reads the pixels an X window shows (by its
// id, as xdotool gives it) and writes the picture in them back at the frame's size WIDTH x
// HEIGHT, for the window test to compare with the headless machine's PNG: each frame pixel is
// read at the first window pixel that shows it by nearest neighbour, inside the largest 4:3
// box centred in the window. Exit 0 when written; 1 when a pixel of the bars around the box is not
// black, with where on standard error; 2 when the window cannot be read or the file written.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/present/letterbox.h"
#include "frontend/render/png_io.h"

namespace {

using quill::render::Frame;

struct CloseDisplay {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct DestroyImage {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The 8 bits of one colour channel of an X pixel, from the channel's mask.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel >> shift) & top) * 255 / top);
}

class Capture {
  public:
    explicit Capture(XImage& image) : image_(image) {}
    quill::cga::Rgb at(int x, int y) const {
        const unsigned long pixel = XGetPixel(&image_, x, y);
        return {channel(pixel, image_.red_mask), channel(pixel, image_.green_mask),
                channel(pixel, image_.blue_mask)};
    }

  private:
    XImage& image_;
};

// The first pixel outside `box` that is not black.
std::optional<std::pair<int, int>> litBar(const Capture& capture, int width, int height,
                                          const quill::window::PixelRect& box) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside =
                x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
            if (!inside && capture.at(x, y) != quill::cga::Rgb{0, 0, 0}) return {{x, y}};
        }
    }
    return std::nullopt;
}

// For each of `frameSize` frame positions, the first of `shownSize` window positions that
// shows it, window position t showing the frame position under its centre,
// (t + 1/2) * frameSize / shownSize rounded down; nothing when some frame position is not
// shown.
std::optional<std::vector<int>> firstShowing(int frameSize, int shownSize) {
    std::vector<int> first(static_cast<std::size_t>(frameSize), -1);
    for (int t = shownSize - 1; t >= 0; --t) {
        const auto shows = (2LL * t + 1) * frameSize / (2LL * shownSize);
        first[static_cast<std::size_t>(shows)] = t;
    }
    for (const int t : first) {
        if (t < 0) return std::nullopt;
    }
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: quill-window-capture WINDOW WIDTH HEIGHT OUT.png\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int frameWidth = std::atoi(argv[2]);
    const int frameHeight = std::atoi(argv[3]);
    if (frameWidth <= 0 || frameHeight <= 0) {
        std::fprintf(stderr, "quill-window-capture: the frame's size must be above 0\n");
        return 2;
    }
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "quill-window-capture: cannot open the X display\n");
        return 2;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display.get(), window, &attributes)) {
        std::fprintf(stderr, "quill-window-capture: no window %s\n", argv[1]);
        return 2;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    const std::unique_ptr<XImage, DestroyImage> image(
        XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (!image) {
        std::fprintf(stderr, "quill-window-capture: cannot read the window's pixels\n");
        return 2;
    }
    const Capture capture(*image);
    const quill::window::PixelRect box = quill::window::letterbox4by3(width, height);
    if (const auto lit = litBar(capture, width, height, box)) {
        std::fprintf(stderr,
                     "quill-window-capture: the bar pixel %d,%d of the %dx%d window is not black\n",
                     lit->first, lit->second, width, height);
        return 1;
    }
    const auto columns = firstShowing(frameWidth, box.width);
    const auto rows = firstShowing(frameHeight, box.height);
    if (!columns || !rows) {
        std::fprintf(stderr,
                     "quill-window-capture: the %dx%d window is too small to show every pixel\n",
                     width, height);
        return 2;
    }
    Frame frame(frameWidth, frameHeight);
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            frame.at(x, y) = capture.at(box.x + (*columns)[static_cast<std::size_t>(x)],
                                        box.y + (*rows)[static_cast<std::size_t>(y)]);
        }
    }
    try {
        quill::render::writePng(frame, argv[4], quill::render::displayAspect(frame));
    } catch (const quill::render::PngError& e) {
        std::fprintf(stderr, "quill-window-capture: %s\n", e.what());
        return 2;
    }
    return 0;
}
