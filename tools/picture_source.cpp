// quill-picture-source: turns a PNG drawing in the four colours of the 320 x 200 screen into
// a C++ source file holding its picture as 16-bit words (the build uses it for the title's
// artwork).
//
//   quill-picture-source DRAWING.png OUTPUT.cpp SYMBOL [PALETTE [bright]]
//
// PALETTE is 0 (green, red, brown) or 1 (cyan, magenta, white), on a black background;
// "bright" takes the bright set. The default is palette 0 bright.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "convert/picture_png.h"
#include "frontend/render/graphics_colours.h"
#include "frontend/render/png_io.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::cerr
            << "usage: quill-picture-source DRAWING.png OUTPUT.cpp SYMBOL [PALETTE [bright]]\n";
        return 2;
    }
    const int palette = argc > 4 ? std::stoi(argv[4]) : 0;
    const bool bright = argc > 5 ? std::string(argv[5]) == "bright" : argc <= 4;
    try {
        const auto drawing = quill::render::readPng(argv[1]);
        const auto colours = quill::render::colours320(0, palette, bright);
        const auto words =
            quill::convert::pictureWords(quill::convert::pictureFromDrawing(drawing, colours));
        std::ofstream out(argv[2], std::ios::binary);
        const std::string origin = std::filesystem::path(argv[1]).filename().string();
        out << quill::convert::wordsSource(words, argv[3], origin);
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "quill-picture-source: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
