// The drawing of a picture, for counting its instructions with callgrind (bench/drawing.sh):
// `quill-draw-count rows|pixels COUNT` draws a 61 x 61 four-colour picture of varied bytes
// COUNT times by exclusive-or at an unaligned place of the 320 x 200 screen (x = 101), either
// as the console draws it (`rows`: xorPicture) or pixel by pixel through the pixel rule
// (`pixels`: one xorPixel call for each pixel, as drawing did before it drew by rows). Each
// way runs in a function of its own, so callgrind can count only that function
// (--toggle-collect).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/model/image_format.h"
#include "console/model/pixel_memory.h"

namespace {

constexpr int kPixels = 61;
constexpr int kX = 101;
constexpr int kY = 60;
constexpr auto kMode = quill::cga::ScreenMode::Colour320;

std::vector<std::uint8_t> pictureOf61() {
    const std::size_t rowBytes = quill::pictureRowBytes(kPixels * 2);
    std::vector<std::uint8_t> store(quill::kPictureHeaderBytes + rowBytes * kPixels);
    quill::setPictureWord(store, 0, kPixels * 2);
    quill::setPictureWord(store, 2, kPixels);
    for (std::size_t i = quill::kPictureHeaderBytes; i < store.size(); ++i)
        store[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return store;
}

__attribute__((noinline)) void drawByRows(quill::VideoMemoryBytes& memory,
                                          const std::vector<std::uint8_t>& store, long count) {
    for (long i = 0; i < count; ++i) quill::xorPicture(memory, kMode, store, kX, kY);
}

__attribute__((noinline)) void drawByPixels(quill::VideoMemoryBytes& memory,
                                            const std::vector<std::uint8_t>& store, long count) {
    for (long i = 0; i < count; ++i)
        for (int row = 0; row < kPixels; ++row)
            for (int column = 0; column < kPixels; ++column)
                quill::xorPixel(memory, kMode, kX + column, kY + row,
                                quill::picturePixel(store, kMode, column, row));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "rows") != 0 && std::strcmp(argv[1], "pixels") != 0)) {
        std::fprintf(stderr, "usage: quill-draw-count rows|pixels COUNT\n");
        return 2;
    }
    const long count = std::strtol(argv[2], nullptr, 10);
    const auto store = pictureOf61();
    quill::VideoMemoryBytes memory{};
    if (std::strcmp(argv[1], "rows") == 0) {
        drawByRows(memory, store, count);
    } else {
        drawByPixels(memory, store, count);
    }
    unsigned sum = 0;
    for (const std::uint8_t b : memory) sum += b;
    std::printf("%u\n", sum);  // the drawings' effect, so none is left out
    return 0;
}
