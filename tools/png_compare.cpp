// quill-png-compare [--pixels] A.png B.png: exit 0 when both PNGs have the same size, pixels and
// pixel aspect (pHYs); 1 when they differ, with what differs on standard error; 2 when one
// cannot be read. Compares decoded pixels, never the bytes of the files. With --pixels the
// pixel aspect is not compared (for a picture that records none, such as a browser canvas's).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/render/png_io.h"

namespace {

quill::render::DecodedPng load(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw quill::render::PngError(std::string("cannot read ") + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return quill::render::decodePng(bytes);
}

long differingPixels(const quill::render::Frame& a, const quill::render::Frame& b) {
    long count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] == b.pixels[i] ? 0 : 1;
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const bool pixelsOnly = argc == 4 && std::string_view(argv[1]) == "--pixels";
    if (argc != 3 && !pixelsOnly) {
        std::fprintf(stderr, "usage: quill-png-compare [--pixels] A.png B.png\n");
        return 2;
    }
    try {
        const auto a = load(argv[argc - 2]);
        const auto b = load(argv[argc - 1]);
        if (a.frame.width != b.frame.width || a.frame.height != b.frame.height) {
            std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", a.frame.width, a.frame.height,
                         b.frame.width, b.frame.height);
            return 1;
        }
        if (!pixelsOnly && a.aspect != b.aspect) {
            std::fprintf(stderr, "pixel aspects differ\n");
            return 1;
        }
        if (const long n = differingPixels(a.frame, b.frame); n != 0) {
            std::fprintf(stderr, "%ld of %zu pixels differ\n", n, a.frame.pixels.size());
            return 1;
        }
        return 0;
    } catch (const quill::render::PngError& e) {
        std::fprintf(stderr, "quill-png-compare: %s\n", e.what());
        return 2;
    }
}
