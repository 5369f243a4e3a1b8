// The title on the headless machine: the built-in images and their sizes, the screen after the
// animations against one clean placement of each image, the mark never showing below the
// name, a key typed during the animations, the dots, and the first placement's place.
#include "shell/title.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console_host.h"
#include "console/model/pixel_memory.h"
#include "frontend/common/pacing_settings.h"
#include "frontend/headless/headless_machine.h"
#include "shell/shell_state.h"

namespace quill {
namespace {

constexpr auto kMode = cga::ScreenMode::Colour320;

struct Pixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// The pixels where two screens differ.
std::vector<Pixel> differences(const VideoMemoryBytes& a, const VideoMemoryBytes& b) {
    std::vector<Pixel> found;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (readPixel(a, kMode, x, y) != readPixel(b, kMode, x, y)) found.push_back({x, y});
    return found;
}

bool inTextCells(Pixel p, int row, int firstColumn, int columns) {
    return p.y / 8 + 1 == row && p.x / 8 + 1 >= firstColumn && p.x / 8 + 1 < firstColumn + columns;
}

// The three images, each placed once where the title leaves it, on an empty screen.
VideoMemoryBytes cleanPlacements() {
    VideoMemoryBytes memory{};
    HeadlessMachine m([&memory](Console& c) {
        c.screen().selectScreen({.mode = kMode});
        PictureSlots slots;
        copyTitleImages(slots);
        for (const TitleImage& image : titleImages())
            DrawPicture(c, slots[image.slot], image.x, image.y);
        memory = c.graphics().videoMemory();
    });
    return memory;
}

// Called after each placement of the title with the placement's number from 0.
using AfterPlacement = std::function<void(Console&, const PictureSlot&, int)>;

// Runs playTitle on the 320 x 200 screen with every placement drawn and then shown to
// `after`; the program then waits for one key, which it keeps in `keyAfterTitle`.
struct TitleRun {
    PictureSlots slots;
    std::vector<ErrorCode> errors;
    std::vector<Place> places;
    std::optional<std::string> keyAfterTitle;
    float randomAfterTitle = -1;  // the next random number once the title has ended
    std::optional<HeadlessMachine> machine;

    void start(const AfterPlacement& after, cga::ScreenMode mode = kMode) {
        machine.emplace([this, after, mode](Console& c) {
            c.control().setErrorHandler([this](ErrorCode code, Place place) {
                errors.push_back(code);
                places.push_back(place);
                return ErrorAnswer::Next;
            });
            c.screen().selectScreen({.mode = mode});
            int count = 0;
            playTitle(c, slots, [&](const PictureSlot& slot, int x, int y) {
                DrawPicture(c, slot, x, y);
                if (after) after(c, slot, count);
                ++count;
            });
            randomAfterTitle = c.random().random();
            keyAfterTitle = c.keyboard().readKeys(1);
        });
    }
};

TEST(TitleImages, SizesSlotsAndCopiesFitTheirSlots) {
    struct Expected {
        int widthWord, rowsWord, slot;
        std::size_t wordsCopied;
    };
    const Expected expected[] = {{598, 68, 3, 2556}, {122, 61, 1, 491}, {348, 14, 2, 314}};
    PictureSlots slots;
    copyTitleImages(slots);
    for (std::size_t i = 0; i < titleImages().size(); ++i) {
        const TitleImage image = titleImages()[i];
        SCOPED_TRACE(i);
        ASSERT_GE(image.words.size(), 2u);
        EXPECT_EQ(image.words[0], expected[i].widthWord);
        EXPECT_EQ(image.words[1], expected[i].rowsWord);
        EXPECT_EQ(image.slot, expected[i].slot);
        EXPECT_EQ(image.wordsCopied, expected[i].wordsCopied);
        // The copied words hold the whole picture, and the image holds no more than is copied.
        const std::size_t pictureBytes =
            kPictureHeaderBytes + pictureRowBytes(image.words[0]) * image.words[1];
        EXPECT_GE(2 * image.wordsCopied, pictureBytes);
        EXPECT_LE(image.words.size(), image.wordsCopied);
        EXPECT_LE(2 * image.wordsCopied, slots[image.slot].capacityBytes());
        // Artwork, not an empty rectangle: every image uses all three colours.
        std::vector<bool> used(4, false);
        const std::span<const std::uint8_t> picture = slots[image.slot].bytes();
        for (int row = 0; row < image.words[1]; ++row)
            for (int column = 0; column < image.words[0] / 2; ++column)
                used[static_cast<std::size_t>(picturePixel(picture, kMode, column, row))] = true;
        EXPECT_TRUE(used[1] && used[2] && used[3]);
    }
}

TEST(Title, AfterTheAnimations_OneCopyOfEachImage_TheTextsAndOneDot) {
    HeadlessMachine m;  // the whole program, waiting in the dots for a key
    const auto shown = m.snapshot().videoMemory;
    std::vector<Pixel> others;
    for (const Pixel p : differences(shown, cleanPlacements()))
        if (!inTextCells(p, 7, 10, 7) && !inTextCells(p, 25, 8, 23)) others.push_back(p);
    ASSERT_LE(others.size(), 1u) << "the trail or a second copy is left on the screen";
    EXPECT_EQ(m.row(7).substr(9, 7), "VER 2.1");
    EXPECT_EQ(m.row(25).substr(7, 23), "HIT ANY KEY TO CONTINUE");
    m.pressNamed("Enter");
    EXPECT_EQ(m.row(10).substr(14, 3), "_X_") << "the key leaves the title for the menu";
}

TEST(Title, TheMarkNeverShowsBelowRow124AfterTheFirstStep) {
    TitleRun run;
    std::optional<VideoMemoryBytes> nameOnly;
    std::vector<int> markPlacements;
    std::vector<int> showingBelow;
    run.start([&](Console& c, const PictureSlot& slot, int n) {
        const auto memory = c.graphics().videoMemory();
        if (n == 0) nameOnly = memory;
        if (&slot != &run.slots[1]) return;
        markPlacements.push_back(n);
        for (const Pixel p : differences(memory, *nameOnly))
            if (p.y > 124) {
                showingBelow.push_back(n);
                break;
            }
    });
    ASSERT_EQ(markPlacements.size(), 1u + 2u * 39u);
    // Only the one-row copy at row 127 shows there, and the next placement erases it.
    EXPECT_TRUE(showingBelow.empty() || showingBelow == std::vector<int>{markPlacements.front()});
    EXPECT_EQ(run.slots[1].rows(), 61);
    run.machine->pressNamed("Enter");
}

TEST(Title, AKeyDuringTheAnimations_EndsTheDotsAfterTheFirst_AndIsDropped) {
    TitleRun run;
    run.start([](Console& c, const PictureSlot&, int n) {
        if (n == 50) hostSide(c).press(KeyPress::character('k'));
    });
    EXPECT_FALSE(run.keyAfterTitle) << "the title ended by itself, and waits for the next key";
    // One dot took two or three random numbers (the colour only for a pixel of colour 0).
    RandomSequence sequence;
    std::vector<float> numbers;
    for (int i = 0; i < 4; ++i) numbers.push_back(sequence.next());
    EXPECT_TRUE(run.randomAfterTitle == numbers[2] || run.randomAfterTitle == numbers[3]);
    const auto shown = run.machine->snapshot().videoMemory;
    run.machine->pressNamed("z");
    EXPECT_EQ(run.keyAfterTitle, "z");
    std::vector<Pixel> others;
    for (const Pixel p : differences(shown, cleanPlacements()))
        if (!inTextCells(p, 7, 10, 7) && !inTextCells(p, 25, 8, 23)) others.push_back(p);
    EXPECT_LE(others.size(), 1u);
    EXPECT_EQ(run.slots[3].width(), 598);
    EXPECT_EQ(run.slots[2].width(), 348);
    EXPECT_EQ(run.slots[1].rows(), 61);
}

TEST(Title, DotsOnlyChangePixelsOfColour0) {
    HeadlessMachine m;
    const auto before = m.snapshot().videoMemory;
    m.wait(20);  // a dot for each slice of time
    const auto after = m.snapshot().videoMemory;
    const auto changed = differences(before, after);
    EXPECT_GT(changed.size(), 500u);
    for (const Pixel p : changed) {
        ASSERT_EQ(readPixel(before, kMode, p.x, p.y), 0) << p.x << "," << p.y;
        ASSERT_NE(readPixel(after, kMode, p.x, p.y), 0);
    }
}

TEST(Title, TheFirstPlacementFailsAtItsOwnPlace) {
    TitleRun run;
    run.start({}, cga::ScreenMode::Text80);  // no graphics screen: every drawing raises 5
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.front(), ErrorCode::IllegalFunctionCall);
    EXPECT_EQ(run.places.front(), places::TitleFirstImage);
    ASSERT_GT(run.places.size(), 1u);
    EXPECT_EQ(run.places[1], places::General);
    run.machine->pressNamed("Enter");
}

// With the menu's handler in force that error is the graphics-board case: its message, a key,
// the end.
TEST(Title, WithoutAGraphicsScreen_TheMenuHandlerReportsTheBoardAndEnds) {
    HeadlessMachine m([](Console& c) {
        Shell shell{c};
        putMenuErrorHandlerInForce(shell);
        runTitle(shell);
    });
    EXPECT_EQ(m.row(5).substr(0, 31), "GRAPHICS BOARD IS NOT AVAILABLE");
    EXPECT_FALSE(m.ended());
    m.pressNamed("a");
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.endKind(), ProgramEnd::Kind::Normal);
}

// At the window's speed the title takes what the original machine took (docs/pace.md: 2.03 s
// to its dots, 34 ms of them the copy before the name shows): on a paced virtual clock the
// clock moves by it, and a key then ends the dots at once.
TEST(Title, AtTheWindowsSpeedTheClockMovesByTheOriginalsTime) {
    HeadlessSetup setup;
    setup.pacing = frontend::pacingForSpeed(frontend::kDefaultSpeed);
    double paced = 0;  // the clock's reading after the last pause
    setup.pacedPause = [&paced](double, double to) { paced = to; };
    double atTheName = -1;
    bool ended = false;
    HeadlessMachine m(
        [&](Console& c) {
            c.screen().selectScreen({.mode = kMode});
            PictureSlots slots;
            int placements = 0;
            playTitle(c, slots, [&](const PictureSlot& slot, int x, int y) {
                if (placements++ == 0) atTheName = paced;
                DrawPicture(c, slot, x, y);
            });
            ended = true;
        },
        std::move(setup));
    EXPECT_NEAR(atTheName, 0.0336, 0.001);
    EXPECT_NEAR(m.clock(), 2.033, 0.005);  // in the dots, after the first one
    EXPECT_FALSE(ended);
    m.pressNamed("a");
    EXPECT_TRUE(ended);
}

// On a paced screen each step of the rise stands drawn for the time the whole step took: no
// pause comes while the mark is erased, and every one of the 39 new places is followed by one.
TEST(Title, AtTheWindowsSpeedEachRiseStepIsPaidWithTheMarkDrawn) {
    HeadlessSetup setup;
    setup.pacing = frontend::pacingForSpeed(frontend::kDefaultSpeed);
    int placements = 0;
    // For each pause, the placement shown: the one being drawn (it pays its time at its end).
    std::vector<int> shown;
    setup.pacedPause = [&](double, double) { shown.push_back(placements); };
    HeadlessMachine m(
        [&](Console& c) {
            c.screen().selectScreen({.mode = kMode});
            PictureSlots slots;
            playTitle(c, slots, [&](const PictureSlot& slot, int x, int y) {
                DrawPicture(c, slot, x, y);
                ++placements;
            });
        },
        std::move(setup));
    // Placements: the name, the one-row mark, then each step's erase and its new place.
    constexpr int kFirstStep = 2;
    constexpr int kSteps = 39;
    std::vector<int> shownSteps;
    for (const int last : shown) {
        if (last < kFirstStep || last >= kFirstStep + 2 * kSteps) continue;
        EXPECT_EQ((last - kFirstStep) % 2, 1)
            << "a pause with the mark erased, step " << (last - kFirstStep) / 2;
        if (shownSteps.empty() || shownSteps.back() != (last - kFirstStep) / 2)
            shownSteps.push_back((last - kFirstStep) / 2);
    }
    EXPECT_EQ(shownSteps.size(), static_cast<std::size_t>(kSteps));
}

}  // namespace
}  // namespace quill
