// The image-file loader on any file, followed by drawings of the loaded picture slot at any
// place and with any width and rows words: loading never writes beyond its target, a drawing
// is refused (error 5, nothing drawn) or drawn, and drawing the same picture twice at the same
// place gives the screen back as it was (exclusive-or).
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_machine.h"
#include "show/files/image_file.h"

using namespace quill;

namespace {

struct Drawing {
    std::optional<int> width;  // a new width word, when the input gives one
    std::optional<int> rows;
    int x = 0;
    int y = 0;
};

struct Case {
    cga::ScreenMode mode = cga::ScreenMode::Colour320;
    int slot = 1;  // 0: the screen buffer
    std::vector<Drawing> drawings;
};

Case current;
std::vector<ErrorCode> raised;
bool drawingChangedNothingTwice = true;

void loadAndDraw(Console& c) {
    c.control().setErrorHandler([](ErrorCode code, Place) {
        raised.push_back(code);
        return ErrorAnswer::Next;
    });
    PictureSlots slots;  // fresh for every input
    c.screen().selectScreen({.mode = current.mode});
    const bool graphics = cga::isGraphics(current.mode);
    if (current.slot == 0) {
        LoadImageFile(c, "IMAGE.PIC", kScreenBuffer);
        return;
    }
    PictureSlot& slot = slots[current.slot];
    LoadImageFile(c, "IMAGE.PIC", slot);
    for (const Drawing& d : current.drawings) {
        if (d.width) slot.setWidth(*d.width);
        if (d.rows) slot.setRows(*d.rows);
        const VideoMemoryBytes before = graphics ? c.graphics().videoMemory() : VideoMemoryBytes{};
        const std::size_t errors = raised.size();
        DrawPicture(c, slot, d.x, d.y);
        if (raised.size() != errors) {
            // A refused drawing draws nothing.
            if (graphics && c.graphics().videoMemory() != before)
                drawingChangedNothingTwice = false;
            continue;
        }
        DrawPicture(c, slot, d.x, d.y);
        if (graphics && c.graphics().videoMemory() != before) drawingChangedNothingTwice = false;
    }
}

int coordinate(FuzzedDataProvider& input) {
    // Mostly places near the screen, sometimes any number at all.
    return input.ConsumeBool() ? input.ConsumeIntegralInRange(-8, 660)
                               : input.ConsumeIntegral<int>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::FuzzMachine machine(loadAndDraw);
    FuzzedDataProvider input(data, size);
    Case c;
    c.mode = static_cast<cga::ScreenMode>(input.ConsumeIntegralInRange(0, 2));
    c.slot = input.ConsumeIntegralInRange(0, kPictureSlotCount);
    const int drawings = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < drawings; ++i) {
        Drawing d;
        if (input.ConsumeBool()) d.width = input.ConsumeIntegral<std::int16_t>();
        if (input.ConsumeBool()) d.rows = input.ConsumeIntegral<std::int16_t>();
        d.x = coordinate(input);
        d.y = coordinate(input);
        c.drawings.push_back(d);
    }
    const std::string file = input.ConsumeRemainingBytesAsString();
    std::ofstream(machine.directory() / "IMAGE.PIC", std::ios::binary | std::ios::trunc) << file;

    current = c;
    raised.clear();
    drawingChangedNothingTwice = true;
    machine.serveOne(1, 3);
    FUZZ_CHECK(drawingChangedNothingTwice);
    for (const ErrorCode code : raised)
        FUZZ_CHECK(code == ErrorCode::IllegalFunctionCall || code == ErrorCode::BadFileMode ||
                   code == ErrorCode::InputPastEnd);
    return 0;
}
