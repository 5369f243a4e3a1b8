// to-pic: a drawing as a picture (width word, rows word, rows) inside an image file, checked
// against the picture slots that a show loads it into.
#include "console/model/image_format.h"
#include "convert/picture_png.h"
#include "show/files/image_file.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

std::size_t slotBytes(int slot) {
    // Slots count from 1 while the table counts from 0, and its entries are words, hence the minus
    // one and the doubling. A slot of 0 would wrap round to a huge index, so callers must pass 1
    // to kPictureSlotCount.
    return kPictureSlotWords[static_cast<std::size_t>(slot - 1)] * 2;
}

std::string slotSizes() {
    std::string text;
    // Builds one sentence: "slot 1 holds N bytes, slot 2 N bytes and slot 3 N bytes". Slot 1
    // carries its number in the opening words, so the number is added separately just for the
    // others.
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
    // A size equal to the slot's still fits. When no slot is large enough the list stays empty and
    // so does the text; convertToPicture refuses such a picture before it asks.
    for (int slot = 1; slot <= kPictureSlotCount; ++slot)
        if (bytes <= slotBytes(slot)) slots.push_back(slot);
    std::string text;
    for (std::size_t i = 0; i < slots.size(); ++i)
        text += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + std::to_string(slots[i]);
    return text;
}

// The bytes a picture of `width` x `rows` pixels takes in a slot.
std::size_t pictureBytes(int width, int rows, int bits) {
    // The row length is worked out from bits, not pixels: 10 pixels at 2 bits are passed on as 20.
    return kPictureHeaderBytes + static_cast<std::size_t>(rows) * pictureRowBytes(width * bits);
}

// The widest picture of the drawing, in its proportions at 4:3, that fits the slot and the
// screen.
int widestFitting(const Drawing& drawing, int slot, cga::ScreenMode mode) {
    const int bits = cga::bitsPerPixel(mode);
    // Tries widths downwards from the screen's, so the first that passes is the widest. The rows
    // are worked out afresh for each width to keep the proportions. Width 1 is the floor, returned
    // without the tests below.
    for (int width = cga::pixelWidth(mode); width > 1; --width) {
        const int rows = shownRows(drawing, width, mode);
        if (rows <= cga::kScanLines && pictureBytes(width, rows, bits) <= slotBytes(slot))
            return width;
    }
    return 1;
}

// The drawing at the size the options ask for.
Drawing sizedDrawing(const Drawing& drawing, const ToPicOptions& options) {
    const cga::ScreenMode mode = options.colours.mode;
    // A slot to fit takes precedence over a width that was asked for.
    const int width =
        options.fitSlot > 0 ? widestFitting(drawing, options.fitSlot, mode) : options.width;
    // A width of 0 means that no scaling was asked for. It can come only from options.width, as
    // widestFitting returns at least 1.
    if (width == 0) return drawing;
    return scaledDrawing(drawing, width, shownRows(drawing, width, mode));
}

}  // namespace

void convertToPicture(const std::filesystem::path& in, const std::filesystem::path& outFile,
                      const ToPicOptions& options, std::ostream& out) {
    // Scaling comes first, so the width check, the choice of colours and the slot check all work
    // on the size that is written.
    const Drawing drawing = sizedDrawing(readDrawing(in), options);
    const int screenWidth = cga::pixelWidth(options.colours.mode);
    if (drawing.frame.width > screenWidth)
        throw ToolError(in.string() + " is " + std::to_string(drawing.frame.width) +
                        " pixels wide, wider than the " + std::to_string(screenWidth) +
                        " of the screen: a show would draw it cut into shorter rows (--width or "
                        "--fit scales it)");
    const ColourChoice colours =
        options.autoColours ? bestColourChoice(drawing, options.dither) : options.colours;
    const std::vector<std::uint8_t> numbers =
        colourNumbers(drawing, modeColours(colours), options.dither);
    const int bits = cga::bitsPerPixel(options.colours.mode);
    std::vector<std::uint8_t> picture;
    try {
        // The converter's error does not carry the file's name from here, so it is thrown again as
        // a ToolError with the name in front.
        picture =
            convert::pictureFromNumbers(numbers, drawing.frame.width, drawing.frame.height, bits);
    } catch (const convert::ConvertError& e) {
        throw ToolError(in.string() + ": " + e.what());
    }
    const std::string size =
        std::to_string(drawing.frame.width) + " x " + std::to_string(drawing.frame.height);
    // Testing slot 1 alone supports the words "more than any picture slot" only while no other
    // slot in the table is larger.
    if (picture.size() > slotBytes(1)) {
        // The rows that would fit are the slot's bytes less the header, divided by a row and
        // rounded down: with 1000 bytes, a header of 4 and rows of 80, 996 / 80 gives 12.
        const std::size_t rowBytes = pictureRowBytes(drawing.frame.width * bits);
        throw ToolError(in.string() + ": a picture of " + size + " pixels takes " +
                        std::to_string(picture.size()) + " bytes, more than any picture slot (" +
                        slotSizes() + "); at this width at most " +
                        std::to_string((slotBytes(1) - kPictureHeaderBytes) / rowBytes) +
                        " rows fit slot 1");
    }
    // Written after the checks above, so a refused picture leaves an existing output file as it
    // was.
    writeWholeFile(outFile, encodeImageFile(picture, 0, 0));
    // A picture that fits slot 2 is taken to fit slot 1 as well, so the word becomes "slots";
    // otherwise a single slot is listed.
    out << "wrote " << outFile.string() << " (" << size << " pixels, " << picture.size()
        << " bytes; fits picture slot" << (picture.size() <= slotBytes(2) ? "s " : " ")
        << fittingSlots(picture.size());
    if (options.autoColours) out << "; " << colourNote(colours, true);
    out << ")\n";
    noteDosName(outFile, out);
    noteImageName(outFile, ImageKind::Picture, out);
}

}  // namespace quill::image_tool
