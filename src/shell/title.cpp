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

void riseMark(PictureSlot& mark, const PlacePicture& place) {
    const TitleImage image = titleImages()[kTitleMark];
    const int height = mark.rows();
    mark.setRows(1);
    place(mark, image.x, kNameTop + 3);
    for (int y = kNameTop; y >= image.y; y -= 3) {
        place(mark, image.x, y + 3);
        mark.setRows(height + y > kNameTop ? kNameTop + 1 - y : height);
        place(mark, image.x, y);
    }
}

void slideMaker(PictureSlot& maker, const PlacePicture& place) {
    const TitleImage image = titleImages()[kTitleMaker];
    const int width = maker.width();
    for (int x = kMakerRight; x >= 15; x -= 5) {
        maker.setWidth(x + width / 2 > kMakerRight ? (kMakerRight + 1 - x) * 2 : width);
        place(maker, x, image.y);
    }
}

void sprinkleDots(Console& console) {
    Graphics& graphics = console.graphics();
    RandomNumbers& random = console.random();
    do {
        const auto x = static_cast<int>(roundHalfAway(random.random() * 320.0f));
        const auto y = static_cast<int>(roundHalfAway(random.random() * 199.0f));
        if (graphics.getPixel(x, y) == 0)
            graphics.setPixel(x, y, static_cast<int>(roundHalfAway(random.random() * 3.0f)));
    } while (console.keyboard().pollKey().empty());
}

void playTitle(Console& console, PictureSlots& slots, const PlacePicture& place) {
    const auto images = titleImages();
    copyTitleImages(slots);
    {
        const auto scope = console.control().at(Place::TitleFirstImage);
        const TitleImage& name = images[kTitleName];
        place(slots[name.slot], name.x, name.y);
    }
    riseMark(slots[images[kTitleMark].slot], place);
    PictureSlot& maker = slots[images[kTitleMaker].slot];
    slideMaker(maker, place);
    slideMaker(maker, place);
    place(maker, images[kTitleMaker].x, images[kTitleMaker].y);
    Screen& screen = console.screen();
    screen.placeCursor(7, 10);
    screen.printText("VER 2.1", LineEnd::Break);
    screen.placeCursor(25, 8);
    screen.printText("HIT ANY KEY TO CONTINUE");
    sprinkleDots(console);
}

void runTitle(Shell& shell) {
    Console& console = shell.console;
    playTitle(console, shell.pictures, [&console](const PictureSlot& slot, int x, int y) {
        DrawPicture(console, slot, x, y);
    });
}

}  // namespace quill
