// quill-image's reading of a user's drawing or photo on any bytes: it is refused with a
// ToolError or read as a drawing with one alpha for each of its pixels, within the size
// limits; the Exif orientation of any bytes is 1 to 8, and a drawing turned by it keeps its
// pixels (turned four times a quarter right, it is the drawing again).
#include <fuzzer/FuzzedDataProvider.h>

#include "frontend/render/png_io.h"
#include "fuzz_check.h"
#include "tools/image/image_options.h"

using namespace quill;
using namespace quill::image_tool;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const int orientation = exifOrientation(bytes);
    FUZZ_CHECK(orientation >= 1 && orientation <= 8);
    try {
        const Drawing drawing = decodeDrawing(bytes, "input");
        const render::Frame& f = drawing.frame;
        FUZZ_CHECK(f.width > 0 && f.height > 0);
        FUZZ_CHECK(static_cast<std::uint32_t>(f.width) <= render::kMaxPngSide);
        FUZZ_CHECK(static_cast<std::uint32_t>(f.height) <= render::kMaxPngSide);
        FUZZ_CHECK(f.pixels.size() == static_cast<std::size_t>(f.width) * f.height);
        FUZZ_CHECK(drawing.alpha.size() == f.pixels.size());
        if (f.pixels.size() <= 4096) {
            Drawing turned = drawing;
            for (int quarter = 0; quarter < 4; ++quarter) turned = oriented(turned, 6);
            FUZZ_CHECK(turned.frame == f && turned.alpha == drawing.alpha);
        }
    } catch (const ToolError&) {
    }
    return 0;
}
