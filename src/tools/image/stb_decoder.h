// JPEG, BMP and GIF (its first picture) decoded by stb_image, built here from Debian's header
// with its assertions made into refusals: a damaged file that trips one of the decoder's own
// checks is "damaged data", not the end of the process. Every buffer the decoder takes while it
// works is zeroed (so a damaged file decodes the same whatever the memory held before) and
// counted, so one it leaves behind on such a refusal is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace quill::image_tool {

struct StbPicture {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> rgba{nullptr, nullptr};  // 8-bit RGBA
};

// The picture's size, read from its header; the reason when it cannot be read.
bool stbPictureSize(std::span<const std::uint8_t> bytes, int& width, int& height, std::string& why);
// The picture, decoded; no rgba and the reason when it cannot be.
StbPicture stbDecode(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace quill::image_tool
