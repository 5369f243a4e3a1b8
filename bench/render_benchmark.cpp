// How long one display frame takes to render in each mode, how long a snapshot copy of the
// model takes (the window does both once per refresh), and how long writing a full screen of
// text takes in each mode (glyphs drawn into display memory in the graphics modes).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "console/model/text_display.h"
#include "frontend/render/renderer.h"

namespace quill {
namespace {

// Rows 1..24 full of text; with `coloured`, every row in its own colours and every other row
// blinking.
TextDisplay filledDisplay(cga::ScreenMode mode, bool coloured = false) {
    TextDisplay d;
    d.select({.mode = mode});
    for (int r = 1; r <= 24; ++r) {
        if (coloured) d.setTextColours((r % 2 ? 16 : 0) + r % 16, (r + 3) % 8);
        d.placeCursor({.row = r, .column = 1});
        d.writeText(
            std::string(static_cast<std::size_t>(d.columns() - 1), static_cast<char>('A' + r)));
    }
    return d;
}

// A graphics screen of pseudo-random bytes, so that every pixel value occurs.
DisplaySnapshot noiseSnapshot(cga::ScreenMode mode) {
    DisplaySnapshot snapshot = filledDisplay(mode).snapshot();
    std::uint32_t state = 12345;
    for (auto& byte : snapshot.videoMemory) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return snapshot;
}

void renderEachIteration(benchmark::State& state, const DisplaySnapshot& snapshot,
                         const render::RenderOptions& options) {
    for (auto _ : state) {
        render::Frame frame = render::renderDisplay(snapshot, options);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}

// Text with blinking rows and a visible cursor, in the phase where blinking text is hidden.
void BM_RenderText(benchmark::State& state) {
    TextDisplay display = filledDisplay(cga::ScreenMode::Text80, true);
    display.placeCursor({.row = 12, .column = 40, .visible = true});
    renderEachIteration(state, display.snapshot(), {.blinkVisible = false, .cursorVisible = true});
}
BENCHMARK(BM_RenderText)->Unit(benchmark::kMicrosecond);

void BM_RenderColour320(benchmark::State& state) {
    renderEachIteration(state, noiseSnapshot(cga::ScreenMode::Colour320), {});
}
BENCHMARK(BM_RenderColour320)->Unit(benchmark::kMicrosecond);

void BM_RenderMono640(benchmark::State& state) {
    renderEachIteration(state, noiseSnapshot(cga::ScreenMode::Mono640), {});
}
BENCHMARK(BM_RenderMono640)->Unit(benchmark::kMicrosecond);

void BM_Snapshot(benchmark::State& state) {
    const TextDisplay display = filledDisplay(cga::ScreenMode::Text80);
    for (auto _ : state) {
        DisplaySnapshot s = display.snapshot();
        benchmark::DoNotOptimize(&s);
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

void BM_WriteScreenOfText(benchmark::State& state) {
    const auto mode = static_cast<cga::ScreenMode>(state.range(0));
    for (auto _ : state) {
        TextDisplay display = filledDisplay(mode);
        benchmark::DoNotOptimize(&display);
    }
}
BENCHMARK(BM_WriteScreenOfText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quill

BENCHMARK_MAIN();
