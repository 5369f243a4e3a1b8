// How long one display frame takes to render, for each mode, how long a snapshot copy of the
// model takes (the window does both once per refresh), and how long writing a full screen of
// text takes in each mode (glyphs drawn into display memory in the graphics modes).
#include <benchmark/benchmark.h>

#include "console/model/text_display.h"
#include "frontend/render/renderer.h"

namespace quill {
namespace {

TextDisplay filledDisplay(cga::ScreenMode mode) {
    TextDisplay d;
    d.select({.mode = mode});
    for (int r = 1; r <= 24; ++r) {
        d.placeCursor({.row = r, .column = 1});
        d.writeText(
            std::string(static_cast<std::size_t>(d.columns() - 1), static_cast<char>('A' + r)));
    }
    return d;
}

void BM_RenderFrame(benchmark::State& state) {
    const auto mode = static_cast<cga::ScreenMode>(state.range(0));
    const DisplaySnapshot snapshot = filledDisplay(mode).snapshot();
    for (auto _ : state) {
        render::Frame frame = render::renderDisplay(snapshot, {});
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
