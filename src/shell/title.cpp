// The title: the name, a mark that rises from behind it, the maker's line sliding out and
// back, the version and a prompt, and random dots until a key is pressed.
#include "shell/title.h"

#include "shell/shell_state.h"
#include "shell/title_images.h"

namespace quill {

namespace {

constexpr int kNameTop = 124;     // the mark rises from behind this row
constexpr int kMakerRight = 200;  // the maker's line comes out from behind this column

}  // namespace

std::array<TitleImage, 3> titleImages() {
    return {{{kTitleNameImage, 3, 2556, 20, kNameTop},
             {kTitleMarkImage, 1, 491, 200, 10},
             {kTitleMakerImage, 2, 314, 10, 30}}};
}

void copyTitleImages(PictureSlots& slots) {
    for (const TitleImage& image : titleImages()) {
        const std::span<std::uint8_t> bytes = slots[image.slot].bytes();
        for (std::size_t i = 0; i < image.wordsCopied && 2 * i + 1 < bytes.size(); ++i) {
            const std::uint16_t word = i < image.words.size() ? image.words[i] : 0;
            bytes[2 * i] = static_cast<std::uint8_t>(word & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
}

void loadTitleImages(Console& console, PictureSlots& slots) {
    ProgramControl& control = console.control();
    for (const TitleImage& image : titleImages()) {
        // A move of the built-in array's words into the slot's, in main memory.
        control.chargeWork({.wordsMoved = static_cast<double>(image.wordsCopied)});
    }
    copyTitleImages(slots);
}

void riseMark(Console& console, PictureSlot& mark, const PlacePicture& place) {
    ProgramControl& control = console.control();
    const TitleImage image = titleImages()[kTitleMark];
    const int height = mark.rows();
    mark.setRows(1);
    control.chargeWork({.statements = 2, .operations = 1});
    place(mark, image.x, kNameTop + 3);
    for (int y = kNameTop; y >= image.y; y -= 3) {
        {
            // The step's time is paid once the mark stands at its new place: on a paced screen
            // every step shows the mark drawn, for as long as the whole step took.
            const auto together = control.pacedTogether();
            place(mark, image.x, y + 3);
            const bool behindTheName = height + y > kNameTop;
            mark.setRows(behindTheName ? kNameTop + 1 - y : height);
            // The loop, y + 3, the rows word set and its test, and when it holds the cut rows.
            control.chargeWork(
                {.statements = behindTheName ? 4.0 : 3.0, .operations = behindTheName ? 4.0 : 3.0});
        }
        place(mark, image.x, y);
    }
}

void slideMaker(Console& console, PictureSlot& maker, const PlacePicture& place) {
    ProgramControl& control = console.control();
    const TitleImage image = titleImages()[kTitleMaker];
    const int width = maker.width();
    control.chargeWork({.statements = 1, .operations = 1});
    for (int x = kMakerRight; x >= 15; x -= 5) {
        const bool behindTheEdge = x + width / 2 > kMakerRight;
        maker.setWidth(behindTheEdge ? (kMakerRight + 1 - x) * 2 : width);
        // The loop, the width word set and its test, and when it holds the cut width.
        control.chargeWork(
            {.statements = behindTheEdge ? 4.0 : 3.0, .operations = behindTheEdge ? 5.0 : 3.0});
        place(maker, x, image.y);
    }
}

void writeTitleTexts(Console& console) {
    Screen& screen = console.screen();
    // Two cursor placements and two prints, each with its two numbers or its text.
    console.control().chargeWork({.statements = 4, .operations = 4});
    screen.placeCursor(7, 10);
    screen.printText("VER 2.1", LineEnd::Break);
    screen.placeCursor(25, 8);
    screen.printText("HIT ANY KEY TO CONTINUE");
}

void sprinkleDots(Console& console) {
    Graphics& graphics = console.graphics();
    RandomNumbers& random = console.random();
    ProgramControl& control = console.control();
    do {
        const auto x = static_cast<int>(roundHalfAway(random.random() * 320.0f));
        const auto y = static_cast<int>(roundHalfAway(random.random() * 199.0f));
        // x and y from two random numbers; the pixel test with the rounded place.
        control.chargeWork({.statements = 3, .operations = 7});
        if (graphics.getPixel(x, y) == 0) {
            // The colour from a random number, rounded, and the rounded place again.
            control.chargeWork({.statements = 0, .operations = 5});
            graphics.setPixel(x, y, static_cast<int>(roundHalfAway(random.random() * 3.0f)));
        }
        // The look for a key and the jump back.
        control.chargeWork({.statements = 1, .operations = 1});
    } while (console.keyboard().pollKey().empty());
}

void playTitle(Console& console, PictureSlots& slots, const PlacePicture& place) {
    const auto images = titleImages();
    loadTitleImages(console, slots);
    {
        const auto scope = console.control().at(places::TitleFirstImage);
        const TitleImage& name = images[kTitleName];
        place(slots[name.slot], name.x, name.y);
    }
    riseMark(console, slots[images[kTitleMark].slot], place);
    PictureSlot& maker = slots[images[kTitleMaker].slot];
    slideMaker(console, maker, place);
    slideMaker(console, maker, place);
    place(maker, images[kTitleMaker].x, images[kTitleMaker].y);
    writeTitleTexts(console);
    sprinkleDots(console);
}

void runTitle(Shell& shell) {
    Console& console = shell.console;
    playTitle(console, shell.pictures, [&console](const PictureSlot& slot, int x, int y) {
        DrawPicture(console, slot, x, y);
    });
}

}  // namespace quill
