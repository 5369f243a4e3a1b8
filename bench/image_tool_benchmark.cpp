// How long quill-image takes: ordered dithering of one screen's pixels, and a whole to-scn of a
// large photo-like drawing (PNG decoding, scaling to the screen, dithering, writing the file).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "convert/ordered_dither.h"
#include "frontend/render/graphics_colours.h"
#include "frontend/render/png_io.h"
#include "tools/image/image_tool.h"

namespace quill {
namespace {

render::Frame gradient(int width, int height) {
    render::Frame frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at(x, y) = {static_cast<std::uint8_t>(255 * x / width),
                              static_cast<std::uint8_t>(255 * y / height),
                              static_cast<std::uint8_t>(128 + 127 * std::sin(x / 40.0))};
    return frame;
}

void BM_DitherScreen(benchmark::State& state) {
    const render::Frame screen = gradient(320, 200);
    const auto colours = render::colours320(0, 1, true);
    for (auto _ : state) {
        auto numbers = convert::ditheredColourNumbers(screen, colours);
        benchmark::DoNotOptimize(numbers.data());
    }
}
BENCHMARK(BM_DitherScreen)->Unit(benchmark::kMillisecond);

void BM_ToScnFromLargeDrawing(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "quill-image-bench";
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "photo.png").string();
    render::writePng(gradient(1600, 1200), in, {1, 1});
    const std::vector<std::string> args{"to-scn", in, (dir / "PHOTO.SCN").string(), "--dither"};
    for (auto _ : state) {
        std::ostringstream out, err;
        if (image_tool::runImageTool(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ToScnFromLargeDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
