#include "frontend/render/png_handles.h"

#include <cstring>

#include "frontend/render/png_io.h"

namespace quill::render {

void recordPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
    std::strncpy(error->text.data(), message, error->text.size() - 1);
    png_longjmp(png, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

PngReadHandles::PngReadHandles() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, recordPngError, ignorePngWarning);
    if (png != nullptr) info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw PngError("out of memory for the PNG reader");
    }
}

PngReadHandles::~PngReadHandles() {
    png_destroy_read_struct(&png, &info, nullptr);
}

PngWriteHandles::PngWriteHandles() {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, recordPngError, ignorePngWarning);
    if (png != nullptr) info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw PngError("out of memory for the PNG writer");
    }
}

PngWriteHandles::~PngWriteHandles() {
    png_destroy_write_struct(&png, &info);
}

}  // namespace quill::render
