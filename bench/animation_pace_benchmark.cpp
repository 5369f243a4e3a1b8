// How long a show's animation takes in the window: 100 steps of a 61 x 61 picture, each step
// two exclusive-or drawings (one removes the picture, one draws it a step on), on the steady
// clock at the window's speed 1 (paced) and unpaced (the drawing's own cost).
#include <benchmark/benchmark.h>

#include "frontend/common/pacing_settings.h"
#include "frontend/common/real_clock.h"
#include "show/files/image_file.h"

namespace quill {
namespace {

constexpr int kPicturePixels = 61;
constexpr int kSteps = 100;

void BM_AnimationOf100Steps(benchmark::State& state) {
    frontend::RealClock clock;
    Console console(
        {.time = &clock, .pacing = frontend::pacingForSpeed(static_cast<double>(state.range(0)))});
    console.screen().selectScreen({.mode = cga::ScreenMode::Colour320});
    PictureSlots slots;
    slots[1].setWidth(kPicturePixels * 2);
    slots[1].setRows(kPicturePixels);
    for (auto _ : state) {
        DrawPicture(console, slots[1], 0, 60);
        for (int k = 0; k < kSteps; ++k) {
            DrawPicture(console, slots[1], 2 * k, 60);
            DrawPicture(console, slots[1], 2 * k + 2, 60);
        }
        DrawPicture(console, slots[1], 2 * kSteps, 60);
    }
}
// Arg: the speed factor (1 as the window starts, 0 unpaced).
BENCHMARK(BM_AnimationOf100Steps)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quill
