// The frame a frontend keeps: each look renders again only the scan lines that can differ, and
// the frame is always the whole picture's rendering (checked against rendering it anew).
#include "frontend/common/shown_frame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/console.h"
#include "console/console_host.h"
#include "frontend/render/renderer.h"

namespace quill::frontend {
namespace {

struct StillClock final : TimeSource {
    double now() const override { return 0; }
    bool isVirtual() const override { return false; }
};

struct NoWait final : WaitPort {
    void wait(std::unique_lock<std::mutex>&, std::optional<double>,
              const std::function<bool()>&) override {}
    void wake() override {}
    void pause(double) override {}
};

constexpr render::RenderOptions kShown{.blinkVisible = true, .cursorVisible = true};
constexpr render::RenderOptions kHidden{.blinkVisible = false, .cursorVisible = false};

// Whether the runs hold every line from `first` up to `last`.
bool holds(const std::optional<render::RowRuns>& rows, int first, int last) {
    return rows && std::any_of(rows->begin(), rows->end(), [&](const render::FrameRows& r) {
               return r.first <= first && r.last >= last;
           });
}

// The last line of the runs (those the console may report besides the changed ones are rows
// it changed since its last report, all above the lines asked about here).
int lastLine(const std::optional<render::RowRuns>& rows) {
    return rows && !rows->empty() ? rows->back().last : 0;
}

void expectWholePicture(const ShownFrame& shown, const HostSide& host) {
    const render::Frame whole = render::renderDisplay(host.snapshot(), shown.picture().options);
    EXPECT_EQ(shown.frame().width, whole.width);
    EXPECT_TRUE(std::equal(whole.pixels.begin(), whole.pixels.end(), shown.frame().pixels.begin()));
}

TEST(ShownFrame, ALookRendersOnlyTheLinesThatChanged) {
    StillClock clock;
    NoWait wait;
    Console console(ConsolePorts{.time = &clock, .wait = &wait});
    const HostSide& host = hostSide(console);
    console.screen().placeCursor({.visible = false});
    console.screen().printAt(1, 1, "START");
    ShownFrame shown;

    ShownFrame::Update update = shown.look(host, kShown, true);  // the first: all of it
    EXPECT_TRUE(update.drawn);
    EXPECT_TRUE(update.pictureChanged);
    EXPECT_FALSE(update.rows);
    expectWholePicture(shown, host);

    EXPECT_FALSE(shown.look(host, kShown, true).drawn);  // nothing changed

    console.screen().printAt(3, 10, "HELLO");  // the third text row: scan lines 16 to 24
    update = shown.look(host, kHidden, true);  // no cursor drawn, nothing blinks: phases no matter
    EXPECT_TRUE(update.drawn);
    EXPECT_TRUE(update.pictureChanged);
    EXPECT_TRUE(holds(update.rows, 16, 24));
    EXPECT_EQ(lastLine(update.rows), 24);
    expectWholePicture(shown, host);

    // Not fresh: the change is not taken until the console tells of it.
    console.screen().printAt(5, 1, "LATER");
    EXPECT_FALSE(shown.look(host, kShown, false).drawn);
    update = shown.look(host, kShown, true);
    EXPECT_TRUE(holds(update.rows, 32, 40));
    EXPECT_EQ(lastLine(update.rows), 40);
    expectWholePicture(shown, host);
}

TEST(ShownFrame, ABlinkFlipRendersTheCursorsLinesOnly) {
    StillClock clock;
    NoWait wait;
    Console console(ConsolePorts{.time = &clock, .wait = &wait});
    const HostSide& host = hostSide(console);
    console.screen().placeCursor(
        {.row = 2, .column = 4, .visible = true, .firstLine = 6, .lastLine = 7});
    ShownFrame shown;
    shown.look(host, kShown, true);

    const ShownFrame::Update update = shown.look(host, kHidden, false);
    EXPECT_TRUE(update.drawn);
    EXPECT_FALSE(update.pictureChanged);
    EXPECT_EQ(update.rows, (render::RowRuns{{14, 16}}));
    EXPECT_FALSE(shown.picture().options.cursorVisible);
    expectWholePicture(shown, host);
}

}  // namespace
}  // namespace quill::frontend
