// The GIF encoding by giflib: one global colour table of the adapter's sixteen colours, a
// looping animation, and each picture's time on screen in its graphics control block.
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

constexpr int kAdapterColourCount = 16;
// A 320 x 200 picture on a 4:3 display has pixels 5/6 as wide as tall: GIF's aspect byte
// holds (width / height) * 64 - 15. 640 x 200 pixels are 5/12: 12.
int aspectByte(int width) {
    const double pixelAspect = width <= 320 ? 5.0 / 6.0 : 5.0 / 12.0;
    return static_cast<int>(std::lround(pixelAspect * 64 - 15));
}

std::uint8_t adapterColour(cga::Rgb rgb) {
    const auto& colours = cga::kAdapterColours;
    const auto found = std::find(colours.begin(), colours.end(), rgb);
    if (found == colours.end())
        throw std::runtime_error("a picture holds a colour the adapter lacks");
    return static_cast<std::uint8_t>(found - colours.begin());
}

int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes.insert(bytes.end(), data, data + length);
    return length;
}

void check(int result, const char* what, GifFileType* gif) {
    if (result == GIF_OK) return;
    const char* reason = GifErrorString(gif->Error);
    throw std::runtime_error(std::string("giflib could not ") + what + ": " +
                             (reason ? reason : "unknown error"));
}

// Centiseconds from the clock's start, so rounding never adds up over many pictures.
long centiseconds(double seconds) {
    return std::lround(seconds * 100);
}

// The looping application extension ("NETSCAPE2.0", loop count 0: for ever).
void putLooping(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "start the loop block", gif);
    check(EGifPutExtensionBlock(gif, sizeof kName, kName), "write the loop block", gif);
    check(EGifPutExtensionBlock(gif, sizeof kLoop, kLoop), "write the loop block", gif);
    check(EGifPutExtensionTrailer(gif), "end the loop block", gif);
}

}  // namespace

GifBuilder::~GifBuilder() {
    close();
}

void GifBuilder::close() {
    if (gif_) EGifCloseFile(gif_, nullptr);
    gif_ = nullptr;
}

void GifBuilder::restart() {
    close();
    bytes_.clear();
    pending_.clear();
    frames_ = 0;
}

void GifBuilder::start(int width, int height) {
    width_ = width;
    height_ = height;
    int error = 0;
    gif_ = EGifOpen(&bytes_, writeToVector, &error);
    if (!gif_) throw std::runtime_error("giflib could not start the file");
    ColorMapObject* colours = GifMakeMapObject(kAdapterColourCount, nullptr);
    if (!colours) throw std::runtime_error("giflib could not make the colour table");
    for (int i = 0; i < kAdapterColourCount; ++i) {
        const cga::Rgb rgb = cga::kAdapterColours[static_cast<std::size_t>(i)];
        colours->Colors[i] = GifColorType{rgb.r, rgb.g, rgb.b};
    }
    EGifSetGifVersion(gif_, true);
    gif_->AspectByte = static_cast<GifByteType>(aspectByte(width_));
    const int described = EGifPutScreenDesc(gif_, width_, height_, 4, 0, colours);
    GifFreeMapObject(colours);
    check(described, "write the screen description", gif_);
    putLooping(gif_);
}

void GifBuilder::writePending(double until) {
    const long delay = std::max(1L, centiseconds(until) - centiseconds(pendingAt_));
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    control.DelayTime = static_cast<int>(std::min(delay, 65535L));
    GifByteType block[4];
    const std::size_t length = EGifGCBToExtension(&control, block);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block),
          "write a picture's time", gif_);
    check(EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr),
          "write a picture's description", gif_);
    for (int y = 0; y < height_; ++y) {
        GifPixelType* row = pending_.data() + static_cast<std::size_t>(y * width_);
        check(EGifPutLine(gif_, row, width_), "write a picture", gif_);
    }
}

void GifBuilder::picture(const render::Frame& picture, double at) {
    if (!gif_) {
        start(picture.width, picture.height);
    } else if (picture.width != width_ || picture.height != height_) {
        throw std::runtime_error("the screen changed its size during the show");
    }
    if (frames_ > 0) writePending(at);
    pending_.resize(picture.pixels.size());
    std::transform(picture.pixels.begin(), picture.pixels.end(), pending_.begin(), adapterColour);
    pendingAt_ = at;
    ++frames_;
}

std::vector<std::uint8_t> GifBuilder::finish(double end) {
    if (frames_ == 0) throw std::runtime_error("there is no picture to write");
    writePending(std::max(end, pendingAt_));
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed != GIF_OK) throw std::runtime_error("giflib could not finish the file");
    return std::exchange(bytes_, {});
}

}  // namespace quill::show_export
