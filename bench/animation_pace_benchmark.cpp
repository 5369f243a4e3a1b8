// How long a show's animation takes in the window: 100 steps of a 61 x 61 picture, two pixels
// a step, each step the player's own (its arithmetic and two exclusive-or drawings: one
// removes the picture, one draws it a step on), on the steady clock at the window's speed 1
// (paced) and unpaced (the work's own cost).
#include <benchmark/benchmark.h>

#include "paced_console.h"
#include "show/player/picture_steps.h"

namespace quill {
namespace {

constexpr int kPicturePixels = 61;
constexpr long kSteps = 100;

void BM_AnimationOf100Steps(benchmark::State& state) {
    PacedConsole paced(static_cast<double>(state.range(0)));
    PictureSlots slots;
    slots[1].setWidth(kPicturePixels * 2);
    slots[1].setRows(kPicturePixels);
    const PictureSize size{Single(kPicturePixels * 2), Single(kPicturePixels)};
    for (auto _ : state)
        animateSteps(
            paced.console, &slots[1], size, Single(199),
            {.x = Single{}, .y = Single(60), .dx = Single(2), .dy = Single{}, .count = kSteps});
}
// Arg: the speed factor (1 as the window starts, 0 unpaced).
BENCHMARK(BM_AnimationOf100Steps)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quill
