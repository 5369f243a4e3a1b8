// quill-image as a user runs it: its files are loaded and shown by the program itself and
// compared with the drawings they came from.
#include "tools/image/image_tool.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <cmath>
#include <sstream>

#include "console/console_test_support.h"
#include "frontend/headless/headless_machine.h"
#include "frontend/render/renderer.h"
#include "package_info.h"
#include "show/files/image_file.h"
#include "show/player/picture_show.h"

namespace quill {
namespace {

using testing_support::ScratchDirectory;

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

ToolRun runTool(const ScratchDirectory& dir, std::vector<std::string> args) {
    for (std::string& a : args)
        if (!a.empty() && a[0] != '-' && a.find('.') != std::string::npos) a = (dir / a).string();
    std::ostringstream out, err;
    const int code = image_tool::runImageTool(args, out, err);
    return {code, out.str(), err.str()};
}

// A drawing whose pixels are the given colours in a pattern that mixes every pair of them.
render::Frame patterned(int width, int height, const std::vector<cga::Rgb>& colours) {
    render::Frame frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at(x, y) = colours[static_cast<std::size_t>((x / 7 + y / 3 + x * y % 5) %
                                                              static_cast<int>(colours.size()))];
    return frame;
}

std::vector<cga::Rgb> adapterColours(std::initializer_list<int> numbers) {
    std::vector<cga::Rgb> colours;
    for (const int n : numbers)
        colours.push_back(cga::kAdapterColours[static_cast<std::size_t>(n)]);
    return colours;
}

void writeDrawing(const ScratchDirectory& dir, const std::string& name, const render::Frame& f) {
    render::writePng(f, (dir / name).string(), render::PixelAspect{1, 1});
}

// An RGBA PNG; `alpha` gives each pixel's alpha.
void writeDrawingWithAlpha(const ScratchDirectory& dir, const std::string& name,
                           const render::Frame& f, const std::vector<std::uint8_t>& alpha) {
    std::vector<std::uint8_t> rgba;
    for (std::size_t i = 0; i < f.pixels.size(); ++i)
        rgba.insert(rgba.end(), {f.pixels[i].r, f.pixels[i].g, f.pixels[i].b, alpha[i]});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(f.width);
    image.height = static_cast<png_uint_32>(f.height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_NE(png_image_write_to_file(&image, (dir / name).c_str(), 0, rgba.data(), 0, nullptr), 0);
}

render::DecodedPng readDecoded(const ScratchDirectory& dir, const std::string& name) {
    const std::string bytes = dir.read(name);
    return render::decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// What the program shows after `draw` on the graphics screen of `mode`, with drive C: the
// scratch directory.
render::Frame shownByProgram(const ScratchDirectory& dir, cga::ScreenMode mode,
                             std::function<void(Console&)> draw) {
    HeadlessMachine m(
        [&](Console& c) {
            c.screen().selectScreen({.mode = mode});
            draw(c);
            c.keyboard().readKeys(1);
        },
        testing_support::driveC(dir.path()));
    return render::renderDisplay(m.snapshot());
}

struct ColourCase {
    const char* name;
    std::vector<std::string> options;
    int showBackground;  // the values of the show's B and C events
    int showPalette;
    std::vector<int> adapter;  // the adapter colours of colour numbers 0..3
};

TEST(ImageTool, ScreenImage_ShownByTheProgramAsDrawnInEachColourChoice) {
    const ColourCase cases[] = {
        {"defaults", {}, 0, 1, {0, 3, 5, 7}},
        {"palette 0 on blue", {"--palette", "0", "--background", "1"}, 1, 0, {1, 2, 4, 6}},
        {"bright on red",
         {"--palette", "0", "--background", "4", "--bright"},
         20,
         0,
         {4, 10, 12, 14}},
        {"background 9 is bright", {"--background", "9"}, 9, 1, {9, 11, 13, 15}},
        {"palette 2 is palette 0",
         {"--palette", "2", "--background", "17"},
         17,
         2,
         {1, 10, 12, 14}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory dir;
        const render::Frame drawing = patterned(
            320, 200, adapterColours({c.adapter[0], c.adapter[1], c.adapter[2], c.adapter[3]}));
        writeDrawing(dir, "in.png", drawing);
        std::vector<std::string> toScn{"to-scn", "in.png", "OUT.SCN"};
        toScn.insert(toScn.end(), c.options.begin(), c.options.end());
        const ToolRun made = runTool(dir, toScn);
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_NE(made.out.find("background " + std::to_string(c.showBackground) + " and palette " +
                                std::to_string(c.showPalette)),
                  std::string::npos)
            << made.out;
        EXPECT_EQ(dir.read("OUT.SCN").size(), kImageHeaderBytes + cga::kVideoMemoryBytes);

        const render::Frame shown =
            shownByProgram(dir, cga::ScreenMode::Colour320, [&](Console& con) {
                con.screen().setGraphicsColours(c.showBackground, c.showPalette);
                LoadImageFile(con, "OUT.SCN", kScreenBuffer);
            });
        EXPECT_TRUE(shown == drawing);

        std::vector<std::string> toPng{"to-png", "OUT.SCN", "back.png"};
        toPng.insert(toPng.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(runTool(dir, toPng).code, 0);
        const render::DecodedPng back = readDecoded(dir, "back.png");
        EXPECT_TRUE(back.frame == drawing);
        EXPECT_EQ(back.aspect, (render::PixelAspect{6, 5}));
    }
}

// A show that sets the colours the tool names, loads the converted screen and moves the
// converted picture onto it shows both exactly as drawn.
TEST(ImageTool, ConvertedFiles_PlayedByAShowAsDrawn) {
    const auto colours = adapterColours({4, 10, 12, 14});  // palette 0, bright, on red
    const render::Frame screen = patterned(320, 200, colours);
    const render::Frame sprite = patterned(30, 17, colours);
    player_test::PictureShow show({});
    writeDrawing(show.drive, "screen.png", screen);
    writeDrawing(show.drive, "sprite.png", sprite);
    const std::vector<std::string> colourOptions{"--palette", "0", "--background", "4", "--bright"};
    for (std::vector<std::string> args :
         {std::vector<std::string>{"to-scn", "screen.png", "HOUSE.SCN"},
          std::vector<std::string>{"to-pic", "sprite.png", "BIRD.PIC"}}) {
        args.insert(args.end(), colourOptions.begin(), colourOptions.end());
        const ToolRun made = runTool(show.drive, args);
        ASSERT_EQ(made.code, 0) << made.err;
    }
    show.run(
        {"0\\B\\20", "0\\C\\0", "0\\O\\HOUSE.SCN", "0\\O\\BIRD.PIC\\A#3", "0\\M\\A#3\\ 100, 60"});
    ASSERT_TRUE(show.atTheWait());
    render::Frame expected = screen;
    const auto index = [&](cga::Rgb c) {
        return static_cast<int>(std::find(colours.begin(), colours.end(), c) - colours.begin());
    };
    for (int y = 0; y < sprite.height; ++y)
        for (int x = 0; x < sprite.width; ++x)
            expected.at(100 + x, 60 + y) = colours[static_cast<std::size_t>(
                index(screen.at(100 + x, 60 + y)) ^ index(sprite.at(x, y)))];
    EXPECT_TRUE(render::renderDisplay(show.e->machine().snapshot()) == expected);
    show.finish();
}

TEST(ImageTool, TwoColourScreen_RoundTripAndShownByTheProgram) {
    ScratchDirectory dir;
    const render::Frame drawing = patterned(640, 200, adapterColours({0, 15}));
    writeDrawing(dir, "in.png", drawing);
    ASSERT_EQ(runTool(dir, {"to-scn", "in.png", "HIGH.SCN", "--mode", "640"}).code, 0);
    const render::Frame shown = shownByProgram(dir, cga::ScreenMode::Mono640, [](Console& con) {
        LoadImageFile(con, "HIGH.SCN", kScreenBuffer);
    });
    EXPECT_TRUE(shown == drawing);
    ASSERT_EQ(runTool(dir, {"to-png", "HIGH.SCN", "back.png", "--mode", "640"}).code, 0);
    const render::DecodedPng back = readDecoded(dir, "back.png");
    EXPECT_TRUE(back.frame == drawing);
    EXPECT_EQ(back.aspect, (render::PixelAspect{12, 5}));
}

TEST(ImageTool, Picture_TransparentPixelsAreColourZeroAndDrawnByTheProgram) {
    ScratchDirectory dir;
    const auto colours = adapterColours({0, 2, 4, 6});  // palette 0 on black
    const render::Frame drawing = patterned(61, 23, colours);
    std::vector<std::uint8_t> alpha(drawing.pixels.size(), 255);
    render::Frame expected = drawing;
    for (std::size_t i = 0; i < alpha.size(); i += 3) {
        alpha[i] = static_cast<std::uint8_t>(i % 2 == 0 ? 0 : 100);  // both under half
        expected.pixels[i] = colours[0];
    }
    writeDrawingWithAlpha(dir, "in.png", drawing, alpha);
    const ToolRun made = runTool(dir, {"to-pic", "in.png", "THING.PIC", "--palette", "0"});
    ASSERT_EQ(made.code, 0) << made.err;
    EXPECT_NE(made.out.find("fits picture slots 1, 2 and 3"), std::string::npos) << made.out;

    // Drawn by exclusive-or over a screen of colour 3, a colour-0 pixel leaves the screen as is.
    const render::Frame shown = shownByProgram(dir, cga::ScreenMode::Colour320, [](Console& con) {
        PictureSlots slots;
        con.screen().setGraphicsColours(0, 0);
        LoadImageFile(con, "THING.PIC", slots[2]);
        DrawPicture(con, slots[2], 100, 50);
    });
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x)
            ASSERT_EQ(shown.at(100 + x, 50 + y), expected.at(x, y)) << x << "," << y;

    ASSERT_EQ(runTool(dir, {"to-png", "THING.PIC", "back.png", "--palette", "0"}).code, 0);
    EXPECT_TRUE(readDecoded(dir, "back.png").frame == expected);
}

TEST(ImageTool, Picture_LargerThanTheLargestSlotIsRefusedNamingTheSlotSizes) {
    ScratchDirectory dir;
    const auto colours = adapterColours({0, 3, 5, 7});
    // 4 + 80 x 207 = 16564 bytes, two more than slot 1 holds; 4 + 80 x 150 fits slot 1 only.
    writeDrawing(dir, "big.png", patterned(320, 207, colours));
    writeDrawing(dir, "tall.png", patterned(320, 150, colours));
    writeDrawing(dir, "mid.png", patterned(200, 150, colours));  // 4 + 50 x 150 = 7504
    const ToolRun refused = runTool(dir, {"to-pic", "big.png", "BIG.PIC"});
    EXPECT_EQ(refused.code, 2);
    for (const char* size : {"16564", "16562", "9002", "7002", "206 rows"})
        EXPECT_NE(refused.err.find(size), std::string::npos) << size << " in " << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "BIG.PIC"));

    const ToolRun tall = runTool(dir, {"to-pic", "tall.png", "TALL.PIC"});
    EXPECT_EQ(tall.code, 0);
    EXPECT_NE(tall.out.find("fits picture slot 1)"), std::string::npos) << tall.out;
    const ToolRun mid = runTool(dir, {"to-pic", "mid.png", "MID.PIC"});
    EXPECT_NE(mid.out.find("fits picture slots 1 and 2)"), std::string::npos) << mid.out;
}

std::string bigEndian(std::uint32_t v) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    return bytes;
}

std::string pngChunk(const std::string& typeAndData) {
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                         static_cast<uInt>(typeAndData.size())));
    return bigEndian(static_cast<std::uint32_t>(typeAndData.size() - 4)) + typeAndData +
           bigEndian(crc);
}

// A PNG that claims `width` x `height` pixels: a correct IHDR, then a few bytes of image data.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR" + bigEndian(width) + bigEndian(height) +
                    std::string("\x08\x06\x00\x00\x00", 5)) +
           pngChunk("IDAT" + std::string(16, '\0')) + pngChunk("IEND");
}

TEST(ImageTool, BadInput_ClearMessageExitTwoAndNoOutputFile) {
    ScratchDirectory dir;
    const auto good = render::encodePng(patterned(320, 200, adapterColours({0, 3, 5, 7})),
                                        render::PixelAspect{1, 1});
    dir.write("cut.png", std::string(good.begin(), good.begin() + good.size() / 2));
    dir.write("text.png", "just some text, not a picture\n");
    dir.write("huge.png", pngClaiming(100000, 100000));
    dir.write("wide.png", pngClaiming(16385, 1));
    // A JPEG whose frame header claims 60000 x 60000 pixels, and nothing to decode.
    dir.write("huge.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03"
                                      "\x01\x11\x00\x02\x11\x01\x03\x11\x01\xFF\xD9",
                                      23));
    dir.write("BAD.SCN", std::string(1, '\xFE') + std::string(16390, '\0'));
    dir.write("SHORT.SCN", std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7) + "abc");
    dir.write("HEAD.PIC", "\xFD\x00");
    // One pixel wider than the screen: a show would draw it cut into shorter rows.
    writeDrawing(dir, "broad.png", render::Frame(321, 2, cga::kAdapterColours[7]));
    writeDrawing(dir, "broader.png", render::Frame(641, 2, cga::kAdapterColours[7]));
    writeDrawing(dir, "good.png", render::Frame(320, 200, cga::kAdapterColours[7]));
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"to-scn", "cut.png", "OUT.SCN"}, "cut.png"},
        {{"to-pic", "text.png", "OUT.PIC"}, "text.png: not a PNG, JPEG, BMP or GIF file"},
        {{"to-scn", "huge.jpg", "OUT.SCN"}, "60000 x 60000 pixels"},
        {{"to-scn", "text.png", "OUT.SCN", "--auto", "--palette", "0"}, "excludes"},
        {{"to-scn", "text.png", "OUT.SCN", "--auto", "--mode", "640"}, "only black and white"},
        {{"to-pic", "text.png", "OUT.PIC", "--fit", "4"}, "--fit"},
        {{"to-pic", "text.png", "OUT.PIC", "--fit", "1", "--width", "20"}, "excludes"},
        {{"to-pic", "text.png", "OUT.PIC", "--width", "321"}, "wider than the screen"},
        {{"to-pic", "broad.png", "OUT.PIC"}, "broad.png is 321 pixels wide, wider than the 320"},
        {{"to-pic", "broader.png", "OUT.PIC", "--mode", "640"}, "wider than the 640"},
        {{"to-scn", "huge.png", "OUT.SCN"}, "100000 x 100000 pixels"},
        {{"to-scn", "good.png", "good.png"},
         "good.png: the file to write is the one it is made from"},
        {{"to-pic", "wide.png", "OUT.PIC"}, "16385 x 1 pixels"},
        {{"to-png", "BAD.SCN", "out.png"}, "its first byte is not 0xFD"},
        {{"to-png", "SHORT.SCN", "out.png"}, "ends after 3 of its 16384 data bytes"},
        {{"to-png", "HEAD.PIC", "out.png"}, "ends inside its 7-byte header"},
        {{"to-png", "missing.scn", "out.png"}, "missing.scn"},
        {{"to-scn", "text.png"}, "OUT"},
        {{"to-scn", "text.png", "OUT.SCN", "--palette", "3"}, "--palette"},
        {{"to-scn", "text.png", "OUT.SCN", "--mode", "400"}, "--mode"},
        {{"to-scn", "text.png", "OUT.SCN", "--background", "33"}, "--background"},
        {{"to-scn", "text.png", "OUT.SCN", "--mode", "640", "--bright"}, "only black and white"},
        {{"to-png", "BAD.SCN", "out.png", "--scale", "0"}, "--scale"},
        {{"to-scn", "text.png", "OUT.SCN", "--sharpen"}, "--sharpen"},
        {{"convert", "text.png"}, "no command convert"},
        {{}, "subcommand"},
    };
    const std::vector<std::string> before = dir.names();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = runTool(dir, c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(dir.names(), before);
    }
    EXPECT_EQ(readDecoded(dir, "good.png").frame.width, 320);
}

TEST(ImageTool, HelpAndItsSubcommandsExitZero) {
    ScratchDirectory dir;
    for (const auto& args : {std::vector<std::string>{"--help"}, {"to-pic", "--help"}}) {
        const ToolRun run = runTool(dir, args);
        EXPECT_EQ(run.code, 0);
        EXPECT_NE(run.out.find("Usage"), std::string::npos);
    }
    const ToolRun version = runTool(dir, {"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("quill-image ") + package::kVersion + "\n");
}

// The thumbnailer's command: a screen image or picture, known by its extension or else by its
// length, fitted into the size asked at 4:3, in the colours the program shows by default.
TEST(ImageTool, Thumbnail_FitsTheSizeAt4By3InTheShownColours) {
    ScratchDirectory dir;
    const cga::Rgb grey = cga::kAdapterColours[7];  // colour 3 of palette 1, dim
    writeDrawing(dir, "screen.png", render::Frame(320, 200, grey));
    writeDrawing(dir, "thing.png", render::Frame(61, 23, grey));
    writeDrawing(dir, "dot.png", render::Frame(2, 2, grey));
    ASSERT_EQ(runTool(dir, {"to-scn", "screen.png", "HOUSE.SCN"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-pic", "thing.png", "THING.PIC"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-pic", "dot.png", "DOT.PIC"}).code, 0);
    std::filesystem::copy_file(dir / "HOUSE.SCN", dir / "HOUSE.BIN");
    std::filesystem::copy_file(dir / "THING.PIC", dir / "THING.BIN");
    const struct {
        std::vector<std::string> args;
        int width, height;
    } cases[] = {
        {{"thumbnail", "HOUSE.SCN", "out.png"}, 128, 96},
        {{"thumbnail", "HOUSE.SCN", "out.png", "--size", "256"}, 256, 192},
        {{"thumbnail", "HOUSE.BIN", "out.png", "--size", "64"}, 64, 48},
        {{"thumbnail", "THING.PIC", "out.png"}, 128, 58},
        {{"thumbnail", "THING.BIN", "out.png"}, 128, 58},
        {{"thumbnail", "DOT.PIC", "out.png", "--size", "48"}, 40, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + std::to_string(c.width));
        const ToolRun run = runTool(dir, c.args);
        ASSERT_EQ(run.code, 0) << run.err;
        const render::DecodedPng png = readDecoded(dir, "out.png");
        EXPECT_EQ(png.frame.width, c.width);
        EXPECT_EQ(png.frame.height, c.height);
        EXPECT_EQ(png.frame.at(c.width / 2, c.height / 2), grey);
    }
    const ToolRun text = runTool(dir, {"thumbnail", "screen.png", "out.png"});
    EXPECT_EQ(text.code, 2);
    EXPECT_NE(text.err.find("not an image file"), std::string::npos) << text.err;
}

// The columns and rows of the screen image's pixels that are not colour 0.
struct Covered {
    int left = 320, right = -1, top = 200, bottom = -1;
};
Covered coveredArea(const render::Frame& shown, cga::Rgb background) {
    Covered c;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (!(shown.at(x, y) == background)) {
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
    return c;
}

TEST(ImageTool, OtherSizes_ScaledToFitAsShownAt4by3OrRefused) {
    ScratchDirectory dir;
    const cga::Rgb white = cga::kAdapterColours[7];
    // A square fills 240 of the 320 columns as shown: all 200 rows, 40 blank columns each side.
    writeDrawing(dir, "square.png", render::Frame(500, 500, white));
    // A 4:3 drawing fills the whole screen.
    writeDrawing(dir, "wide.png", render::Frame(64, 48, white));
    ASSERT_EQ(runTool(dir, {"to-scn", "square.png", "SQUARE.SCN"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-scn", "wide.png", "WIDE.SCN"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-png", "SQUARE.SCN", "square-back.png"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-png", "WIDE.SCN", "wide-back.png"}).code, 0);
    const Covered square = coveredArea(readDecoded(dir, "square-back.png").frame, {0, 0, 0});
    EXPECT_EQ(square.left, 40);
    EXPECT_EQ(square.right, 279);
    EXPECT_EQ(square.top, 0);
    EXPECT_EQ(square.bottom, 199);
    const Covered wide = coveredArea(readDecoded(dir, "wide-back.png").frame, {0, 0, 0});
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.right, 319);

    const ToolRun refused = runTool(dir, {"to-scn", "square.png", "NO.SCN", "--no-scale"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("500 x 500"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "NO.SCN"));
}

TEST(ImageTool, ScaledPng_Is4by3WithSquarePixelsAndTheScreensColoursOnly) {
    ScratchDirectory dir;
    const auto colours = adapterColours({0, 3, 5, 7});
    const render::Frame drawing = patterned(320, 200, colours);
    writeDrawing(dir, "in.png", drawing);
    ASSERT_EQ(runTool(dir, {"to-scn", "in.png", "IN.SCN"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-png", "IN.SCN", "big.png", "--scale", "3"}).code, 0);
    const render::DecodedPng big = readDecoded(dir, "big.png");
    EXPECT_EQ(big.frame.width, 960);
    EXPECT_EQ(big.frame.height, 720);
    EXPECT_EQ(big.aspect, (render::PixelAspect{1, 1}));
    for (int y = 0; y < big.frame.height; ++y)
        for (int x = 0; x < big.frame.width; ++x)
            ASSERT_EQ(big.frame.at(x, y), drawing.at(x / 3, y * 200 / 720)) << x << "," << y;
}

TEST(ImageTool, Dither_KeepsPaletteColoursAndMixesOthersInProportion) {
    ScratchDirectory dir;
    const auto colours = adapterColours({0, 3, 5, 7});
    writeDrawing(dir, "exact.png", patterned(320, 200, colours));
    writeDrawing(dir, "grey.png", render::Frame(320, 200, {0x55, 0x55, 0x55}));
    for (const char* name : {"exact", "grey"}) {
        const std::string png = std::string(name) + ".png";
        const std::string scn = std::string(name) + ".SCN";
        ASSERT_EQ(runTool(dir, {"to-scn", png, scn, "--dither"}).code, 0);
        ASSERT_EQ(runTool(dir, {"to-png", scn, std::string(name) + "-back.png"}).code, 0);
    }
    EXPECT_TRUE(readDecoded(dir, "exact-back.png").frame == patterned(320, 200, colours));
    // Dark grey (0x55, 9 % of white's light) lies between black and light grey (0xAA, 40 %):
    // light is added as the eye adds it from afar, so about 23 % of the places are light grey.
    const render::Frame grey = readDecoded(dir, "grey-back.png").frame;
    int light = 0;
    for (const cga::Rgb p : grey.pixels) {
        ASSERT_TRUE(p == colours[0] || p == colours[3]);
        light += p == colours[3] ? 1 : 0;
    }
    EXPECT_NEAR(double(light) / double(grey.pixels.size()), 0.226, 0.02);
}

// The light of a colour as the eye adds it (linear light, 0 black to 1 white; Rec. 709's
// weights of the channels).
double lightOf(cga::Rgb c) {
    const auto linear = [](std::uint8_t v) {
        const double e = v / 255.0;
        return e <= 0.04045 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

TEST(ImageTool, Dither_GreyRampKeepsItsLightColumnByColumn) {
    // Black to white across the screen; with the bright colours palette 1 has white.
    ScratchDirectory dir;
    render::Frame ramp(320, 200);
    for (int x = 0; x < ramp.width; ++x) {
        const auto v = static_cast<std::uint8_t>(std::lround(x * 255.0 / (ramp.width - 1)));
        for (int y = 0; y < ramp.height; ++y) ramp.at(x, y) = cga::Rgb{v, v, v};
    }
    writeDrawing(dir, "ramp.png", ramp);
    ASSERT_EQ(runTool(dir, {"to-scn", "ramp.png", "RAMP.SCN", "--dither", "--bright"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-png", "RAMP.SCN", "ramp-back.png", "--bright"}).code, 0);
    const render::Frame back = readDecoded(dir, "ramp-back.png").frame;
    // The pattern repeats every 8 columns: the light of each such band of the screen rises
    // with the ramp's and stays within two of the pattern's 64 levels of it (one, and one more
    // as the ramp rises within the band).
    double before = -1;
    for (int band = 0; band < ramp.width / 8; ++band) {
        double shown = 0, drawn = 0;
        for (int x = band * 8; x < band * 8 + 8; ++x) {
            for (int y = 0; y < ramp.height; ++y) {
                shown += lightOf(back.at(x, y));
                drawn += lightOf(ramp.at(x, y));
            }
        }
        shown /= 8.0 * ramp.height;
        drawn /= 8.0 * ramp.height;
        EXPECT_GE(shown, before) << "band " << band;
        EXPECT_NEAR(shown, drawn, 2.0 / 64) << "band " << band;
        before = shown;
    }
}

TEST(ImageTool, Auto_FindsTheColoursADrawingIsMadeOfAndNamesThem) {
    // Palette 0 with the bright colours on red: background 20 and palette 0, no other choice.
    const auto colours = adapterColours({4, 10, 12, 14});
    const render::Frame drawing = patterned(320, 200, colours);
    for (const bool dither : {false, true}) {
        SCOPED_TRACE(dither ? "dithered" : "nearest colour");
        ScratchDirectory dir;
        writeDrawing(dir, "in.png", drawing);
        std::vector<std::string> args{"to-scn", "in.png", "OUT.SCN", "--auto"};
        if (dither) args.push_back("--dither");
        const ToolRun made = runTool(dir, args);
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_NE(made.out.find("--auto chose; a show gives them with background 20 and palette 0"),
                  std::string::npos)
            << made.out;
        const render::Frame shown =
            shownByProgram(dir, cga::ScreenMode::Colour320, [](Console& con) {
                con.screen().setGraphicsColours(20, 0);
                LoadImageFile(con, "OUT.SCN", kScreenBuffer);
            });
        EXPECT_TRUE(shown == drawing);
        const ToolRun picture = runTool(dir, {"to-pic", "in.png", "OUT.PIC", "--auto"});
        EXPECT_NE(picture.out.find("background 20 and palette 0"), std::string::npos)
            << picture.out;
    }
}

// Writes the drawing as a GIF of the adapter's colours with giflib.
void writeGif(const std::filesystem::path& path, const render::Frame& f) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    ColorMapObject* map = GifMakeMapObject(16, nullptr);
    for (int i = 0; i < 16; ++i) {
        const cga::Rgb c = cga::kAdapterColours[static_cast<std::size_t>(i)];
        map->Colors[i] = {c.r, c.g, c.b};
    }
    EGifPutScreenDesc(gif, f.width, f.height, 4, 0, map);
    EGifPutImageDesc(gif, 0, 0, f.width, f.height, false, nullptr);
    for (int y = 0; y < f.height; ++y) {
        std::vector<GifPixelType> row;
        for (int x = 0; x < f.width; ++x) {
            const auto& all = cga::kAdapterColours;
            row.push_back(static_cast<GifPixelType>(std::find(all.begin(), all.end(), f.at(x, y)) -
                                                    all.begin()));
        }
        EGifPutLine(gif, row.data(), f.width);
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
}

std::vector<std::uint8_t> rgbBytes(const render::Frame& f) {
    std::vector<std::uint8_t> bytes;
    for (const cga::Rgb p : f.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b});
    return bytes;
}

// A JPEG of the drawing with an Exif block that gives its orientation.
std::string jpegWithOrientation(const render::Frame& f, int orientation) {
    std::string jpeg;
    const std::vector<std::uint8_t> rgb = rgbBytes(f);
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &jpeg, f.width, f.height, 3, rgb.data(), 100);
    // "Exif\0\0", a big-endian TIFF header, one directory of one entry: tag 0x0112, a SHORT.
    std::string exif =
        std::string("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25);
    exif += static_cast<char>(orientation);
    exif += std::string("\0\0\0\0\0\0", 6);
    const std::size_t length = exif.size() + 2;
    const std::string segment = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) +
                                static_cast<char>(length & 0xFF) + exif;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

TEST(ImageTool, OtherInputFormats_ConvertAsTheSamePng) {
    const auto colours = adapterColours({0, 3, 5, 7});
    // Blocks of 8 x 8 pixels, so a JPEG's blocks hold one colour each.
    render::Frame drawing(64, 48);
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x)
            drawing.at(x, y) = colours[static_cast<std::size_t>((x / 8 + 3 * (y / 8)) % 4)];
    ScratchDirectory dir;
    writeDrawing(dir, "in.png", drawing);
    const std::vector<std::uint8_t> rgb = rgbBytes(drawing);
    ASSERT_NE(stbi_write_bmp((dir / "in.bmp").c_str(), 64, 48, 3, rgb.data()), 0);
    writeGif(dir / "in.gif", drawing);
    dir.write("in.jpg", jpegWithOrientation(drawing, 1));
    ASSERT_EQ(runTool(dir, {"to-pic", "in.png", "PNG.PIC"}).code, 0);
    for (const char* name : {"in.bmp", "in.gif", "in.jpg"}) {
        SCOPED_TRACE(name);
        const ToolRun made = runTool(dir, {"to-pic", name, "OTHER.PIC"});
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_EQ(dir.read("OTHER.PIC"), dir.read("PNG.PIC"));
    }
}

TEST(ImageTool, JpegIsTurnedAsItsExifOrientationSays) {
    // Stored 64 x 48: a white block in the top left quarter, the rest black.
    render::Frame stored(64, 48);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) stored.at(x, y) = cga::kAdapterColours[7];
    const struct {
        int orientation;
        int width, height;
        bool right, bottom;  // where the block is shown
    } cases[] = {
        {1, 64, 48, false, false}, {2, 64, 48, true, false},  {3, 64, 48, true, true},
        {4, 64, 48, false, true},  {5, 48, 64, false, false}, {6, 48, 64, true, false},
        {7, 48, 64, true, true},   {8, 48, 64, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        ScratchDirectory dir;
        dir.write("photo.jpg", jpegWithOrientation(stored, c.orientation));
        ASSERT_EQ(runTool(dir, {"to-pic", "photo.jpg", "PHOTO.PIC"}).code, 0);
        ASSERT_EQ(runTool(dir, {"to-png", "PHOTO.PIC", "back.png"}).code, 0);
        const render::Frame back = readDecoded(dir, "back.png").frame;
        ASSERT_EQ(back.width, c.width);
        ASSERT_EQ(back.height, c.height);
        const Covered block = coveredArea(back, {0, 0, 0});
        EXPECT_EQ(block.left == 0, !c.right);
        EXPECT_EQ(block.right == c.width - 1, c.right);
        EXPECT_EQ(block.top == 0, !c.bottom);
        EXPECT_EQ(block.bottom == c.height - 1, c.bottom);
    }
}

TEST(ImageTool, Picture_ScaledToAWidthOrToFitASlot) {
    ScratchDirectory dir;
    const cga::Rgb white = cga::kAdapterColours[7];
    writeDrawing(dir, "four-by-three.png", render::Frame(400, 300, white));
    // Exactly slot 1's 16562 bytes: 136 pixels are 34 bytes a row, and 487 rows of them.
    writeDrawing(dir, "slot1.png", render::Frame(136, 487, white));
    const struct {
        std::vector<std::string> args;
        const char* made;
    } cases[] = {
        // A 4:3 drawing 100 pixels across is 62.5 rows of pixels 1.2 times as tall as wide.
        {{"to-pic", "four-by-three.png", "W.PIC", "--width", "100"}, "(100 x 63 pixels"},
        // 211 x 132 takes 4 + 132 x 53 = 7000 of slot 3's 7002 bytes; 212 x 133 would not fit.
        {{"to-pic", "four-by-three.png", "F.PIC", "--fit", "3"},
         "(211 x 132 pixels, 7000 bytes; fits picture slots 1, 2 and 3)"},
        // The whole screen fits slot 1.
        {{"to-pic", "four-by-three.png", "F.PIC", "--fit", "1"},
         "(320 x 200 pixels, 16004 bytes; fits picture slot 1)"},
        {{"to-pic", "slot1.png", "S.PIC"}, "(136 x 487 pixels, 16562 bytes; fits picture slot 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        const ToolRun made = runTool(dir, c.args);
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_NE(made.out.find(c.made), std::string::npos) << made.out;
    }
}

TEST(ImageTool, WiderDrawing_FillsTheRowsItTakesAt4by3) {
    // 16:9 on the 4:3 screen: all 320 columns and 150 of the 200 rows, from row 25 to 174.
    ScratchDirectory dir;
    writeDrawing(dir, "wide.png", render::Frame(1280, 720, cga::kAdapterColours[7]));
    ASSERT_EQ(runTool(dir, {"to-scn", "wide.png", "WIDE.SCN"}).code, 0);
    ASSERT_EQ(runTool(dir, {"to-png", "WIDE.SCN", "back.png"}).code, 0);
    const Covered wide = coveredArea(readDecoded(dir, "back.png").frame, {0, 0, 0});
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.right, 319);
    EXPECT_EQ(wide.top, 25);
    EXPECT_EQ(wide.bottom, 174);
}

TEST(ImageTool, FileNamedForTheOtherKind_Warned) {
    ScratchDirectory dir;
    writeDrawing(dir, "in.png", render::Frame(32, 20, cga::kAdapterColours[7]));
    const struct {
        std::vector<std::string> args;
        const char* warning;  // nullptr: none
    } cases[] = {
        {{"to-pic", "in.png", "BIRD.SCN"}, "warning: BIRD.SCN holds a picture"},
        {{"to-scn", "in.png", "HOUSE.pic"}, "warning: HOUSE.pic holds a screen image"},
        {{"to-pic", "in.png", "BIRD.PIC"}, nullptr},
        {{"to-scn", "in.png", "HOUSE.SCN"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const ToolRun made = runTool(dir, c.args);
        ASSERT_EQ(made.code, 0) << made.err;
        EXPECT_EQ(made.out.find("warning") != std::string::npos, c.warning != nullptr) << made.out;
        if (c.warning) {
            EXPECT_NE(made.out.find(c.warning), std::string::npos) << made.out;
        }
    }
}

}  // namespace
}  // namespace quill
