#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "frontend/render/renderer.h"
#include "frontend/render_printers.h"

namespace quill::render {
namespace {

// A text screen with several colours and a graphics screen with all four colours, so that a
// round trip shows any lost or swapped channel.
Frame textFrame() {
    DisplaySnapshot snapshot;
    const std::string text = "QUILLOMATIC \xDA\xC4\xBF \x18\x19";
    for (std::size_t i = 0; i < text.size(); ++i) {
        snapshot.shownPage[2][i] = {static_cast<std::uint8_t>(text[i]),
                                    static_cast<std::uint8_t>(0x10 * (i % 8) + i % 16)};
    }
    return renderDisplay(snapshot);
}

Frame colourFrame() {
    DisplaySnapshot snapshot;
    snapshot.mode = cga::ScreenMode::Colour320;
    snapshot.background = 1;
    for (std::size_t i = 0; i < snapshot.videoMemory.size(); ++i) {
        snapshot.videoMemory[i] = static_cast<std::uint8_t>(i * 37);
    }
    return renderDisplay(snapshot);
}

TEST(PngIo, AspectFor4by3_PixelShapeOfEachScreen) {
    EXPECT_EQ(aspectFor4by3(640, 200), (PixelAspect{12, 5}));
    EXPECT_EQ(aspectFor4by3(320, 200), (PixelAspect{6, 5}));
    EXPECT_EQ(aspectFor4by3(640, 480), (PixelAspect{1, 1}));
}

TEST(PngIo, EncodeDecode_SameFrameAndAspect) {
    for (const Frame& frame : {textFrame(), colourFrame()}) {
        const PixelAspect aspect = displayAspect(frame);
        const DecodedPng decoded = decodePng(encodePng(frame, aspect));
        EXPECT_EQ(decoded.frame, frame);
        EXPECT_EQ(decoded.aspect, aspect);
    }
}

TEST(PngIo, WriteRead_FileHoldsTheFrame) {
    const std::string path = testing::TempDir() + "png_io_test_round_trip.png";
    const Frame frame = colourFrame();
    writePng(frame, path, displayAspect(frame));
    EXPECT_EQ(readPng(path), frame);
    std::filesystem::remove(path);
}

TEST(PngIo, DecodePalettePng_ExpandsToRgb) {
    // A 2 x 1 palette image, red then blue, as another encoder wrote it: signature, IHDR
    // (colour type 3), PLTE, IDAT, IEND.
    const std::vector<std::uint8_t> png{
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xC3,
        0xFC, 0x8F, 0xB8, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4C, 0x54, 0x45, 0xFF, 0x00, 0x00, 0x00,
        0x00, 0xFF, 0x6C, 0xA1, 0xFD, 0x8E, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xBF, 0x7A, 0x3F, 0x4A, 0x00,
        0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    const DecodedPng decoded = decodePng(png);
    ASSERT_EQ(decoded.frame.width, 2);
    ASSERT_EQ(decoded.frame.height, 1);
    EXPECT_EQ(decoded.frame.at(0, 0), (cga::Rgb{0xFF, 0x00, 0x00}));
    EXPECT_EQ(decoded.frame.at(1, 0), (cga::Rgb{0x00, 0x00, 0xFF}));
    EXPECT_EQ(decoded.aspect, std::nullopt);
}

TEST(PngIo, DecodeAlpha_OpaqueWithoutItFromTheTransparentPaletteEntryWithIt) {
    const DecodedPng opaque = decodePng(encodePng(colourFrame(), PixelAspect{6, 5}));
    EXPECT_EQ(opaque.alpha, std::vector<std::uint8_t>(opaque.frame.pixels.size(), 255));

    // A palette PNG whose second entry is transparent (its alpha in a tRNS chunk).
    const std::uint8_t colourMap[] = {0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00};
    const std::uint8_t indices[] = {0, 1, 1, 0};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = 2;
    std::vector<std::uint8_t> png(1024);
    png_alloc_size_t size = png.size();
    ASSERT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, indices, 0, colourMap), 0);
    png.resize(size);
    const DecodedPng decoded = decodePng(png);
    EXPECT_EQ(decoded.alpha, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(decoded.frame.at(0, 0), (cga::Rgb{0xFF, 0x00, 0x00}));
}

TEST(PngIo, Errors_RaisedAsPngError) {
    const std::vector<std::uint8_t> notPng{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_THROW(decodePng(notPng), PngError);
    std::vector<std::uint8_t> cut = encodePng(textFrame(), PixelAspect{12, 5});
    cut.resize(cut.size() / 2);
    EXPECT_THROW(decodePng(cut), PngError);
    EXPECT_THROW(readPng(testing::TempDir() + "no_such_file.png"), PngError);
    EXPECT_THROW(encodePng(Frame{}, PixelAspect{}), PngError);
}

}  // namespace
}  // namespace quill::render
