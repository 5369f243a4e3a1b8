// The colours of a conversion come from the display model itself, so a converted file is seen
// with exactly the colours the player gives it.
#include <algorithm>

#include "console/model/text_display.h"
#include "frontend/render/graphics_colours.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {
constexpr int kBrightOffset = 16;  // background value with the same colour and bright colours
constexpr int kFirstBrightBackground = 8;
}  // namespace

int showBackground(const ColourChoice& choice) {
    return choice.bright && choice.background < kFirstBrightBackground
               ? choice.background + kBrightOffset
               : choice.background;
}

DisplaySnapshot screenSnapshot(const ColourChoice& choice, std::span<const std::uint8_t> data) {
    TextDisplay display;
    display.select({.mode = choice.mode});
    if (choice.mode == cga::ScreenMode::Colour320)
        display.setGraphicsColours(showBackground(choice), choice.palette);
    VideoMemoryBytes& memory = display.videoMemory();
    std::copy_n(data.begin(), std::min(data.size(), memory.size()), memory.begin());
    return display.snapshot();
}

std::vector<cga::Rgb> modeColours(const ColourChoice& choice) {
    if (choice.mode == cga::ScreenMode::Mono640)
        return {render::kColours640.begin(), render::kColours640.end()};
    const DisplaySnapshot s = screenSnapshot(choice, {});
    const auto colours = render::colours320(s.background, s.palette, s.brightPalette);
    return {colours.begin(), colours.end()};
}

}  // namespace quill::image_tool
