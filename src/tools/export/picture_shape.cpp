// The shape of the exported pictures: most players and browsers ignore a pixel-shape field, so
// by default the screen is enlarged to square pixels at 4:3, each pixel repeated, never blurred.
#include <cmath>

#include "tools/export/show_export.h"

namespace quill::show_export {

PictureShape exportShape(int screenWidth, int screenHeight, int height, bool native) {
    if (native)
        return {screenWidth, screenHeight, render::aspectFor4by3(screenWidth, screenHeight)};
    const int halfWidth = static_cast<int>(std::lround(height * 4.0 / 3.0 / 2.0));
    return {2 * halfWidth, height, {1, 1}};
}

std::vector<int> repeatedLines(int from, int to) {
    std::vector<int> lines(static_cast<std::size_t>(to));
    for (int line = 0; line < to; ++line)
        lines[static_cast<std::size_t>(line)] =
            static_cast<int>((static_cast<long>(line) * 2 + 1) * from / (2L * to));
    return lines;
}

}  // namespace quill::show_export
