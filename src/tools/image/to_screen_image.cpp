// to-scn: a drawing as a whole screen image, the display memory of a graphics mode.
#include "console/model/image_format.h"
#include "console/model/pixel_memory.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

std::string size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// The wording shared by to-scn and to-pic for the colours used; `chosen` changes just the opening
// words.
std::string colourNote(const ColourChoice& c, bool chosen) {
    // This mode is described without a background and palette, so it returns before they are
    // added.
    if (c.mode == cga::ScreenMode::Mono640) return "two colours";
    return std::string(chosen ? "the four colours --auto chose" : "four colours") +
           "; a show gives them with background " + std::to_string(showBackground(c)) +
           " and palette " + std::to_string(c.palette);
}

void convertToScreenImage(const std::filesystem::path& in, const std::filesystem::path& outFile,
                          const ToScnOptions& options, std::ostream& out) {
    const cga::ScreenMode mode = options.colours.mode;
    Drawing drawing = readDrawing(in);
    const int width = cga::pixelWidth(mode);
    // A drawing of exactly the screen's size is used pixel for pixel. The --no-scale option
    // matters only when the size differs, and then it refuses the drawing.
    if (drawing.frame.width != width || drawing.frame.height != cga::kScanLines) {
        if (options.noScale)
            throw ToolError(in.string() + " is " + size(drawing.frame.width, drawing.frame.height) +
                            " pixels, not the screen's " + size(width, cga::kScanLines) +
                            " (without --no-scale it is scaled to fit)");
        drawing = fitToScreen(drawing, mode);
    }
    // Chosen after the fitting, so the choice is made from the pixels that will be on the screen.
    const ColourChoice colours =
        options.autoColours ? bestColourChoice(drawing, options.dither) : options.colours;
    const std::vector<std::uint8_t> numbers =
        colourNumbers(drawing, modeColours(colours), options.dither);
    // The memory starts at zero, so a byte that no pixel lands in has a fixed value in the file.
    VideoMemoryBytes memory{};
    for (int y = 0; y < cga::kScanLines; ++y)
        for (int x = 0; x < width; ++x)
            writePixel(memory, mode, x, y,
                       numbers[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)]);
    writeWholeFile(outFile, encodeImageFile(memory));
    out << "wrote " << outFile.string() << " (" << size(width, cga::kScanLines) << ", "
        << colourNote(colours, options.autoColours) << ")\n";
    noteDosName(outFile, out);
    noteImageName(outFile, ImageKind::Screen, out);
}

}  // namespace quill::image_tool
