// Drawing on the graphics screens: pixels, circles, and the display-memory access that image
// loading and picture drawing build on. Each operation is one program step. In the text mode
// every operation here raises IllegalFunctionCall (5).
#pragma once

#include <cstdint>
#include <span>

#include "console/model/circle_arc.h"
#include "console/model/display_snapshot.h"

namespace quill {

class ConsoleCore;

// One pixel of an exclusive-or drawing.
struct PixelXor {
    int x = 0;
    int y = 0;
    int colour = 0;
};

class Graphics {
  public:
    explicit Graphics(ConsoleCore& core) : core_(core) {}

    // Sets a pixel to colour 0..3 (320 x 200) or 0..1 (640 x 200); another colour raises 5.
    // A point off the screen is not drawn.
    void setPixel(int x, int y, int colour);
    // The colour number of a pixel; -1 for a point off the screen.
    int getPixel(int x, int y);
    // Draws the arc in a colour as setPixel takes it; numbers out of range (see validArc)
    // raise 5. The parts of it off the screen are not drawn.
    void drawCircle(const CircleArc& arc, int colour);

    // A copy of the 16384 bytes of display memory.
    VideoMemoryBytes videoMemory();
    // Copies bytes into display memory from its first byte; bytes beyond 16384 are not used.
    void loadVideoMemory(std::span<const std::uint8_t> bytes);
    // Exclusive-or of colour numbers into pixels, all in one step; points off the screen are
    // left alone and colours are masked to the mode's bits.
    void xorPixels(std::span<const PixelXor> pixels);
    void xorPixel(int x, int y, int colour);

  private:
    void requireGraphics() const;
    void requireColour(int colour) const;

    ConsoleCore& core_;
};

}  // namespace quill
