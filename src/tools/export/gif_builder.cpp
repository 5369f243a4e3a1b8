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
// GIF's aspect byte holds a pixel's (width / height) * 64 - 15; 0 says nothing (square).
int aspectByte(render::PixelAspect pixel) {
    if (pixel.xPixelsPerUnit == pixel.yPixelsPerUnit) return 0;
    const double widthByHeight = double(pixel.yPixelsPerUnit) / pixel.xPixelsPerUnit;
    return static_cast<int>(std::clamp(std::lround(widthByHeight * 64 - 15), 1L, 255L));
}

// A GIF delay field holds at most this many hundredths of a second.
constexpr long kLongestDelay = 65535;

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

// Hundredths of a second from the clock's start, so rounding never adds up over many
// pictures.
long hundredths(double seconds) {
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

GifBuilder::GifBuilder(PictureShape shape) : shape_(shape) {}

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
    columns_ = repeatedLines(width, shape_.width);
    rows_ = repeatedLines(height, shape_.height);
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
    gif_->AspectByte = static_cast<GifByteType>(aspectByte(shape_.pixel));
    const int described = EGifPutScreenDesc(gif_, shape_.width, shape_.height, 4, 0, colours);
    GifFreeMapObject(colours);
    check(described, "write the screen description", gif_);
    putLooping(gif_);
}

// The pending picture until the given hundredth; a time longer than a delay field holds is
// written as the same picture again.
void GifBuilder::writePending(long untilHundredths) {
    std::vector<GifPixelType> line(static_cast<std::size_t>(shape_.width));
    long from = pendingAt_;
    do {
        const long delay = std::min(kLongestDelay, untilHundredths - from);
        from += delay;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        control.DelayTime = static_cast<int>(delay);
        GifByteType block[4];
        const std::size_t length = EGifGCBToExtension(&control, block);
        check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block),
              "write a picture's time", gif_);
        check(EGifPutImageDesc(gif_, 0, 0, shape_.width, shape_.height, false, nullptr),
              "write a picture's description", gif_);
        for (const int row : rows_) {
            const GifPixelType* source = pending_.data() + static_cast<std::size_t>(row) * width_;
            for (std::size_t x = 0; x < line.size(); ++x) line[x] = source[columns_[x]];
            check(EGifPutLine(gif_, line.data(), shape_.width), "write a picture", gif_);
        }
        ++frames_;
    } while (from < untilHundredths);
}

void GifBuilder::picture(const render::Frame& picture, double at) {
    if (!gif_) {
        start(picture.width, picture.height);
    } else if (picture.width != width_ || picture.height != height_) {
        throw std::runtime_error("the screen changed its size during the show");
    }
    const long appears = hundredths(at);
    // A picture that would stand too short gives way to this one, which appears in its place.
    if (pending_.empty()) {
        pendingAt_ = appears;
    } else if (appears - pendingAt_ >= kShortestGifDelay) {
        writePending(appears);
        pendingAt_ = appears;
    }
    pending_.resize(picture.pixels.size());
    std::transform(picture.pixels.begin(), picture.pixels.end(), pending_.begin(), adapterColour);
}

std::vector<std::uint8_t> GifBuilder::finish(double end) {
    if (pending_.empty()) throw std::runtime_error("there is no picture to write");
    writePending(std::max(hundredths(end), pendingAt_ + kShortestGifDelay));
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    if (closed != GIF_OK) throw std::runtime_error("giflib could not finish the file");
    return std::exchange(bytes_, {});
}

}  // namespace quill::show_export
