// libpng's read and write structures with their error texts (internal to the PNG code).
//
// libpng reports errors by longjmp to the setjmp of the calling function. A function that
// calls setjmp creates all its objects with destructors before that call, so the jump skips no
// destructor; the error text is kept here and raised as a PngError after the jump.
#pragma once

#include <png.h>

#include <array>

namespace quill::render {

struct PngErrorText {
    std::array<char, 200> text{};
};

void recordPngError(png_structp png, png_const_charp message);
void ignorePngWarning(png_structp png, png_const_charp message);

class PngReadHandles {
  public:
    PngReadHandles();
    ~PngReadHandles();
    PngReadHandles(const PngReadHandles&) = delete;
    PngReadHandles& operator=(const PngReadHandles&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorText error;
};

class PngWriteHandles {
  public:
    PngWriteHandles();
    ~PngWriteHandles();
    PngWriteHandles(const PngWriteHandles&) = delete;
    PngWriteHandles& operator=(const PngWriteHandles&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorText error;
};

}  // namespace quill::render
