// The roundness adjustment: the user turns a circle on the 640 x 200 screen round with the
// cursor keys and confirms with Return.
#include "shell/configuration.h"

namespace quill {

namespace {

// 146 characters: the blanks put the second sentence at the start of row 2.
constexpr std::string_view kAdjustHelp =
    "Use cursor keys to adjust roundness of circle to match your monitor             When "
    "circle is of correct roundness for your monitor hit a  RETURN";
static_assert(kAdjustHelp.size() == 146);

void drawCircle(Console& con, Single factor, int colour) {
    con.graphics().drawCircle({.centreX = 320,
                               .centreY = 100,
                               .radius = 90,
                               .startAngle = 0,
                               .endAngle = 6.283,
                               .aspect = (Single(1) / factor).toDouble()},
                              colour);
}

// The factor after an extended key: down and left make it smaller, up and right larger.
Single adjusted(Single factor, std::uint8_t scanCode) {
    Single next = factor;
    if (scanCode == scan::kDown || scanCode == scan::kLeft) next -= kCircleFactorStep;
    if (scanCode == scan::kUp || scanCode == scan::kRight) next += kCircleFactorStep;
    return next < kSmallestCircleFactor ? factor : next;
}

std::string waitForKey(Keyboard& keyboard) {
    for (;;) {
        std::string key = keyboard.pollKey();
        if (!key.empty()) return key;
    }
}

}  // namespace

Single adjustRoundness(Console& con) {
    Screen& screen = con.screen();
    screen.selectScreen({.mode = cga::ScreenMode::Text80,
                         .colourEnabled = false,
                         .writtenPage = 0,
                         .shownPage = 0});
    screen.selectScreen({.mode = cga::ScreenMode::Mono640});
    Single previous(2);
    Single factor(2);
    screen.printText(kAdjustHelp, LineEnd::Break);
    for (;;) {
        drawCircle(con, previous, 0);
        drawCircle(con, factor, 1);
        previous = factor;
        std::string key;
        do {
            key = waitForKey(con.keyboard());
        } while (!isExtended(key) && key[0] != ascii::kEnter);
        if (!isExtended(key)) return factor;
        factor = adjusted(factor, scanCodeOf(key));
    }
}

}  // namespace quill
