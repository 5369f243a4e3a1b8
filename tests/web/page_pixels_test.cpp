// The canvas's pixels converted by rows: only the rows given, all of them at the first frame,
// at a new size, or when no rows are given; every alpha opaque.
#include "frontend/web/page_pixels.h"

#include <gtest/gtest.h>

namespace quill::web {
namespace {

render::Frame filled(int width, int height, std::uint8_t value) {
    return render::Frame(width, height,
                         cga::Rgb{value, static_cast<std::uint8_t>(value + 1),
                                  static_cast<std::uint8_t>(value + 2)});
}

// The red byte of each row's first pixel.
std::vector<int> firstRed(const PagePixels& p) {
    std::vector<int> reds;
    for (int y = 0; y < p.height(); ++y) reds.push_back(p.data()[y * p.width() * 4]);
    return reds;
}

TEST(PagePixels, ConvertsOnlyTheRowsGivenOnceTheSizeIsKnown) {
    PagePixels pixels;
    EXPECT_EQ(pixels.convert(filled(2, 4, 10), render::RowRuns{{1, 2}}), (render::RowRuns{{0, 4}}));
    EXPECT_EQ(firstRed(pixels), (std::vector<int>{10, 10, 10, 10}));
    const std::uint8_t* p = pixels.data();
    EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{10, 11, 12, 255, 10, 11, 12, 255}));

    const render::RowRuns runs{{0, 1}, {2, 4}};
    EXPECT_EQ(pixels.convert(filled(2, 4, 20), runs), runs);
    EXPECT_EQ(firstRed(pixels), (std::vector<int>{20, 10, 20, 20}));
    EXPECT_EQ(pixels.convert(filled(2, 4, 30), render::RowRuns{}), render::RowRuns{});
    EXPECT_EQ(firstRed(pixels), (std::vector<int>{20, 10, 20, 20}));

    EXPECT_EQ(pixels.convert(filled(2, 4, 40), std::nullopt), (render::RowRuns{{0, 4}}));
    EXPECT_EQ(firstRed(pixels), (std::vector<int>{40, 40, 40, 40}));
    EXPECT_EQ(pixels.convert(filled(3, 2, 50), render::RowRuns{{1, 2}}), (render::RowRuns{{0, 2}}));
    EXPECT_EQ(firstRed(pixels), (std::vector<int>{50, 50}));
    EXPECT_EQ(pixels.data()[3 * 2 * 4 - 1], 255);
}

}  // namespace
}  // namespace quill::web
