// to-pic: a drawing as a picture (width word, rows word, rows) inside an image file, checked
// against the picture slots that a show loads it into.
#include "console/model/image_format.h"
#include "convert/picture_png.h"
#include "show/files/image_file.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

std::size_t slotBytes(int slot) {
    return kPictureSlotWords[static_cast<std::size_t>(slot - 1)] * 2;
}

std::string slotSizes() {
    std::string text;
    for (int slot = 1; slot <= kPictureSlotCount; ++slot)
        text += (slot == 1                   ? "slot 1 holds "
                 : slot == kPictureSlotCount ? " and slot "
                                             : ", slot ") +
                (slot == 1 ? "" : std::to_string(slot) + " ") + std::to_string(slotBytes(slot)) +
                " bytes";
    return text;
}

// "1, 2 and 3": the slots a picture of `bytes` bytes fits.
std::string fittingSlots(std::size_t bytes) {
    std::vector<int> slots;
    for (int slot = 1; slot <= kPictureSlotCount; ++slot)
        if (bytes <= slotBytes(slot)) slots.push_back(slot);
    std::string text;
    for (std::size_t i = 0; i < slots.size(); ++i)
        text += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + std::to_string(slots[i]);
    return text;
}

}  // namespace

void convertToPicture(const std::filesystem::path& in, const std::filesystem::path& outFile,
                      const ToPicOptions& options, std::ostream& out) {
    const Drawing drawing = readDrawing(in);
    const std::vector<std::uint8_t> numbers =
        colourNumbers(drawing, modeColours(options.colours), options.dither);
    const int bits = cga::bitsPerPixel(options.colours.mode);
    std::vector<std::uint8_t> picture;
    try {
        picture =
            convert::pictureFromNumbers(numbers, drawing.frame.width, drawing.frame.height, bits);
    } catch (const convert::ConvertError& e) {
        throw ToolError(in.string() + ": " + e.what());
    }
    const std::string size =
        std::to_string(drawing.frame.width) + " x " + std::to_string(drawing.frame.height);
    if (picture.size() > slotBytes(1)) {
        const std::size_t rowBytes = pictureRowBytes(drawing.frame.width * bits);
        throw ToolError(in.string() + ": a picture of " + size + " pixels takes " +
                        std::to_string(picture.size()) + " bytes, more than any picture slot (" +
                        slotSizes() + "); at this width at most " +
                        std::to_string((slotBytes(1) - kPictureHeaderBytes) / rowBytes) +
                        " rows fit slot 1");
    }
    writeWholeFile(outFile, encodeImageFile(picture, 0, 0));
    out << "wrote " << outFile.string() << " (" << size << " pixels, " << picture.size()
        << " bytes; fits picture slot" << (picture.size() <= slotBytes(2) ? "s " : " ")
        << fittingSlots(picture.size()) << ")\n";
    noteDosName(outFile, out);
}

}  // namespace quill::image_tool
