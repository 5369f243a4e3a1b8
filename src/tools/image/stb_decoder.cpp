// Built without warnings or sanitizers (CMakeLists.txt): the decoder is Debian's stb_image code,
// not the program's, and is tested as the shared library was, from outside.
#include "tools/image/stb_decoder.h"

#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace {

// The buffers the decoder holds now, and where an assertion it trips returns to. One decoding
// at a time on a thread.
thread_local std::vector<void*>* held = nullptr;
thread_local std::jmp_buf* refused = nullptr;

void* holding(void* p) {
    if (p && held) held->push_back(p);
    return p;
}

void letGo(void* p) {
    if (!p || !held) return;
    for (auto& q : *held) {
        if (q == p) {
            q = held->back();
            held->pop_back();
            return;
        }
    }
}

// Zeroed: the decoder reads some of its tables before it has written them (a JPEG that uses a
// Huffman table it never defined), which must not depend on what the memory held before.
void* decoderMalloc(std::size_t size) {
    return holding(std::calloc(1, size));
}

void* decoderRealloc(void* p, std::size_t size) {
    void* moved = std::realloc(p, size);
    if (moved) {
        letGo(p);
        holding(moved);
    }
    return moved;
}

void decoderFree(void* p) {
    letGo(p);
    std::free(p);
}

[[noreturn]] void decoderAssertionFailed() {
    std::longjmp(*refused, 1);
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_ASSERT(x) ((x) ? (void)0 : decoderAssertionFailed())
#define STBI_MALLOC(size) decoderMalloc(size)
#define STBI_REALLOC(p, size) decoderRealloc(p, size)
#define STBI_FREE(p) decoderFree(p)
#include <stb_image.h>

namespace quill::image_tool {

namespace {

void freeRgba(std::uint8_t* p) {
    std::free(p);
}

// Runs `decode` (which must hold no object with a destructor: an assertion leaves it by
// longjmp) with the decoder's buffers counted; on an assertion frees them and returns false.
template <typename Decode>
bool guarded(std::vector<void*>& buffers, Decode decode) {
    std::jmp_buf here;
    held = &buffers;
    refused = &here;
    if (setjmp(here) != 0) {
        for (void* p : buffers) std::free(p);
        buffers.clear();
        held = nullptr;
        refused = nullptr;
        return false;
    }
    decode();
    held = nullptr;
    refused = nullptr;
    return true;
}

constexpr const char* kDamaged = "damaged data";

}  // namespace

bool stbPictureSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                    std::string& why) {
    std::vector<void*> buffers;
    int found = 0;
    int channels = 0;
    const bool finished = guarded(buffers, [&] {
        found = stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                      &channels);
    });
    for (void* p : buffers) std::free(p);
    if (!finished) {
        why = kDamaged;
        return false;
    }
    if (found == 0) why = stbi_failure_reason();
    return found != 0;
}

StbPicture stbDecode(std::span<const std::uint8_t> bytes, std::string& why) {
    std::vector<void*> buffers;
    StbPicture picture;
    stbi_uc* rgba = nullptr;
    int channels = 0;
    const bool finished = guarded(buffers, [&] {
        rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &picture.width,
                                     &picture.height, &channels, STBI_rgb_alpha);
    });
    if (!finished) {
        why = kDamaged;
        return picture;
    }
    // What the decoder still holds is the picture it returned (anything else it would leak).
    for (void* p : buffers) {
        if (p != rgba) std::free(p);
    }
    if (!rgba) {
        why = stbi_failure_reason();
        return picture;
    }
    picture.rgba = {rgba, &freeRgba};
    return picture;
}

}  // namespace quill::image_tool
