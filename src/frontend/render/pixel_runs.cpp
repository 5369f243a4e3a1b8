#include "frontend/render/pixel_runs.h"

namespace quill::render {

namespace {

// Fills the runs pixel by pixel, as bytes; `pixelOf(value, x)` is the pixel x of the run of
// `value`.
template <class PixelOf>
std::array<PixelRun, 256> runTable(PixelOf pixelOf) {
    std::array<PixelRun, 256> table{};
    for (int value = 0; value < 256; ++value) {
        std::array<std::uint8_t, kRunBytes> bytes{};
        for (int x = 0; x < kRunPixels; ++x) {
            const cga::Rgb pixel = pixelOf(value, x);
            std::memcpy(bytes.data() + static_cast<std::size_t>(x) * sizeof(cga::Rgb), &pixel,
                        sizeof pixel);
        }
        std::memcpy(table[static_cast<std::size_t>(value)].words.data(), bytes.data(), kRunBytes);
    }
    return table;
}

}  // namespace

PixelRun solidRun(cga::Rgb colour) {
    std::array<std::uint8_t, kRunBytes> bytes{};
    for (std::size_t i = 0; i < kRunBytes; i += sizeof colour) {
        std::memcpy(bytes.data() + i, &colour, sizeof colour);
    }
    PixelRun run;
    std::memcpy(run.words.data(), bytes.data(), kRunBytes);
    return run;
}

const std::array<PixelRun, 16>& adapterColourRuns() {
    static const std::array<PixelRun, 16> runs = [] {
        std::array<PixelRun, 16> all{};
        for (std::size_t c = 0; c < all.size(); ++c) all[c] = solidRun(cga::kAdapterColours[c]);
        return all;
    }();
    return runs;
}

const std::array<PixelRun, 256>& onePixelMasks() {
    static const std::array<PixelRun, 256> masks = runTable([](int value, int x) {
        const cga::PixelInLine at = cga::pixelInLine(1, x);
        const bool on = ((value >> at.shift) & cga::pixelMask(1)) != 0;
        return on ? cga::Rgb{0xFF, 0xFF, 0xFF} : cga::Rgb{0, 0, 0};
    });
    return masks;
}

}  // namespace quill::render
