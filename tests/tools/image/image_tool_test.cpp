// quill-image as a user runs it: its files are loaded and shown by the program itself and
// compared with the drawings they came from.
#include "tools/image/image_tool.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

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
    dir.write("BAD.SCN", std::string(1, '\xFE') + std::string(16390, '\0'));
    dir.write("SHORT.SCN", std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7) + "abc");
    dir.write("HEAD.PIC", "\xFD\x00");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"to-scn", "cut.png", "OUT.SCN"}, "cut.png"},
        {{"to-pic", "text.png", "OUT.PIC"}, "text.png: not a PNG file"},
        {{"to-scn", "huge.png", "OUT.SCN"}, "100000 x 100000 pixels"},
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
    // Dark grey lies between black and light grey (0xAA): a mix of about half of each.
    const render::Frame grey = readDecoded(dir, "grey-back.png").frame;
    int light = 0;
    for (const cga::Rgb p : grey.pixels) {
        ASSERT_TRUE(p == colours[0] || p == colours[3]);
        light += p == colours[3] ? 1 : 0;
    }
    EXPECT_NEAR(double(light) / double(grey.pixels.size()), 0.5, 0.05);
}

}  // namespace
}  // namespace quill
