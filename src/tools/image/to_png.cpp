// to-png: a screen image or a picture as the program shows it, as a PNG.
#include <algorithm>
#include <cmath>

#include "console/model/image_format.h"
#include "frontend/render/png_io.h"
#include "frontend/render/renderer.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

// The path's extension is put in capitals before comparing, so "a.scn" matches ".SCN". The
// extension passed in must already be in capitals and include the full stop.
bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
    std::string e = path.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::toupper(c); });
    return e == extension;
}

ImageKind kindOf(const std::filesystem::path& in, ImageKind asked) {
    // A kind that was asked for wins over the file's name; the extension counts only for
    // ByExtension.
    if (asked != ImageKind::ByExtension) return asked;
    if (hasExtension(in, ".SCN")) return ImageKind::Screen;
    if (hasExtension(in, ".PIC")) return ImageKind::Picture;
    throw ToolError(in.string() +
                    ": neither .SCN nor .PIC; say which it holds with --as screen or --as picture");
}

// The image file's data as the program loads it; a file it refuses is refused here too.
std::vector<std::uint8_t> imageData(const std::filesystem::path& in) {
    // Reading stops at the header plus the largest data an image can have, so anything after that
    // in a longer file is not looked at.
    const std::vector<std::uint8_t> file = readFileStart(in, kImageHeaderBytes + kLargestImageData);
    const auto image = decodeImageFile(file);
    if (!image) {
        // The emptiness test has to come first, since file[0] does not exist in an empty file. An
        // empty file therefore gets the message about the header.
        if (!file.empty() && file[0] != kImageMarker)
            throw ToolError(in.string() + ": not an image file (its first byte is not 0xFD)");
        throw ToolError(in.string() + ": the image file ends inside its 7-byte header");
    }
    // The header was readable but promises more data than the file holds. The message gives both
    // counts, so a file that was cut short can be recognised.
    if (!image->complete)
        throw ToolError(in.string() + ": the image file ends after " +
                        std::to_string(image->data.size()) + " of its " +
                        std::to_string(image->header.length) + " data bytes");
    return {image->data.begin(), image->data.end()};
}

render::Frame renderPicture(const std::filesystem::path& in, std::span<const std::uint8_t> picture,
                            const ColourChoice& choice) {
    // The extent comes from the picture's own width and rows words, which may say anything. Both
    // checks below must pass before a pixel is read.
    const PictureExtent e = pictureExtent(picture, choice.mode);
    if (e.empty())
        throw ToolError(in.string() + ": the picture's width word is " +
                        std::to_string(pictureWord(picture, 0)) + " and its rows word " +
                        std::to_string(e.rows) + "; it draws nothing");
    // The loops below read pixels by position, so all the rows have to lie within the data before
    // they start.
    if (e.storeBytes() > picture.size())
        throw ToolError(in.string() + ": the picture's " + std::to_string(e.rows) + " rows of " +
                        std::to_string(e.rowBytes) + " bytes run past its " +
                        std::to_string(picture.size()) + " data bytes");
    const std::vector<cga::Rgb> colours = modeColours(choice);
    // The frame has the picture's own size, not the screen's. Each pixel's number is an index into
    // the colours of the chosen mode.
    render::Frame frame(e.pixels, e.rows);
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < e.pixels; ++column)
            frame.at(column, row) =
                colours[static_cast<std::size_t>(picturePixel(picture, choice.mode, column, row))];
    return frame;
}

// The frame enlarged `scale` times across and as many times the pixel's shape down, so that it
// is shown with square pixels at the screen's 4:3; rows are repeated, no colour is mixed.
render::Frame enlarged(const render::Frame& frame, int scale, render::PixelAspect pixel) {
    // How many times as high as wide a pixel is. At 1.2 and scale 2, a frame of 320 x 200 becomes
    // 640 x 480: 320 * 2 across and 200 * 2 * 1.2 down.
    const double tall = double(pixel.xPixelsPerUnit) / pixel.yPixelsPerUnit;
    const int width = frame.width * scale;
    // Rounded to the nearest row; the floor of 1 keeps the frame from having no rows when the
    // product rounds to 0.
    const int height = std::max(1, static_cast<int>(std::lround(frame.height * scale * tall)));
    render::Frame big(width, height);
    for (int y = 0; y < height; ++y) {
        // Goes back from the enlarged row to its source: at 2.4 rows for each source row, y = 479
        // gives 199.58 and so row 199. The min holds the index to the last row whatever the
        // division gives.
        const int sourceY = std::min(frame.height - 1, static_cast<int>(y / (scale * tall)));
        for (int x = 0; x < width; ++x) big.at(x, y) = frame.at(x / scale, sourceY);
    }
    return big;
}

}  // namespace

render::Frame renderImageFile(const std::filesystem::path& in, ImageKind kind,
                              const ColourChoice& colours) {
    // The kind is settled before the file is opened, so a name that does not tell it is refused
    // without reading anything.
    const ImageKind known = kindOf(in, kind);
    const std::vector<std::uint8_t> data = imageData(in);
    return known == ImageKind::Screen ? render::renderDisplay(screenSnapshot(colours, data))
                                      : renderPicture(in, data, colours);
}

void convertToPng(const std::filesystem::path& in, const std::filesystem::path& outFile,
                  const ToPngOptions& options, std::ostream& out) {
    const render::Frame frame = renderImageFile(in, options.kind, options.colours);
    // The pixel's shape is that of the whole screen in this mode, also for a picture smaller than
    // the screen.
    const render::PixelAspect pixel =
        render::aspectFor4by3(cga::pixelWidth(options.colours.mode), cga::kScanLines);
    // With a scale the pixel's shape goes into the rows, and the PNG is marked 1:1. Without one
    // the pixels stay as they are and the PNG carries the shape. Doing both would stretch the
    // image twice.
    const render::Frame written = options.scale > 0 ? enlarged(frame, options.scale, pixel) : frame;
    try {
        // The PNG is encoded in full before writeWholeFile starts, so an encoding error leaves the
        // output file untouched.
        writeWholeFile(
            outFile,
            render::encodePng(written, options.scale > 0 ? render::PixelAspect{1, 1} : pixel));
    } catch (const render::PngError& e) {
        throw ToolError("cannot make " + outFile.string() + ": " + e.what());
    }
    // The size reported is that of the PNG, after any enlargement.
    out << "wrote " << outFile.string() << " (" << written.width << " x " << written.height
        << " pixels)\n";
}

}  // namespace quill::image_tool
