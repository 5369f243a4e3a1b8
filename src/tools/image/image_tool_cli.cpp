// quill-image's command line: sub-commands, their options and --help, parsed by CLI11.
#include <CLI/CLI.hpp>

#include "package_info.h"
#include "show/files/image_file.h"
#include "tools/image/image_options.h"
#include "tools/image/image_tool.h"

namespace quill::image_tool {

namespace {

constexpr int kBadUse = 2;
constexpr int kLargestScale = 16;
constexpr int kWidestScreen = 640;
// The values a show's background and palette events can hold, as the editor accepts them.
constexpr int kLargestBackground = 32;
// The sizes file managers ask thumbnails in: 128 (normal) up to 1024 (xx-large).
constexpr int kThumbnailSize = 128;
constexpr int kSmallestThumbnail = 16;
constexpr int kLargestThumbnail = 1024;

struct ModeOption {
    int value = 320;
};

void addMode(CLI::App& command, ModeOption& mode) {
    command
        .add_option("--mode", mode.value, "320 (320 x 200, four colours) or 640 (640 x 200, two)")
        ->check(CLI::IsMember({320, 640}))
        ->capture_default_str();
}

void addColours(CLI::App& command, ColourChoice& colours) {
    command
        .add_option("--palette", colours.palette,
                    "the palette value of the show's C event: 0 (and 2) green, red, brown; 1 "
                    "cyan, magenta, white")
        ->check(CLI::Range(0, 2))
        ->capture_default_str();
    command
        .add_option("--background", colours.background,
                    "the background value of the show's B event: colour N mod 16 of the "
                    "adapter's 16; 8 and up also give the bright colours")
        ->check(CLI::Range(0, kLargestBackground))
        ->capture_default_str();
    command.add_flag("--bright", colours.bright,
                     "the bright colours with a background below 8 (a show sets background N + "
                     "16 for that)");
}

void addFiles(CLI::App& command, std::string& in, std::string& out, const std::string& inText,
              const std::string& outText) {
    command.add_option("IN", in, inText)->required()->check(CLI::ExistingFile);
    command.add_option("OUT", out, outText)->required();
}

// --auto, which the colour options exclude.
void addAuto(CLI::App& command, bool& autoColours) {
    CLI::Option* option = command.add_flag(
        "--auto", autoColours,
        "the palette, background and brightness that show the drawing best (every choice a "
        "show can give is tried); the B and C values to give are printed");
    for (const char* name : {"--palette", "--background", "--bright"})
        option->excludes(command.get_option(name));
}

// The mode from its option; colour options are refused in the two-colour mode, which has none.
void applyMode(const CLI::App& command, const ModeOption& mode, ColourChoice& colours) {
    colours.mode = mode.value == 640 ? cga::ScreenMode::Mono640 : cga::ScreenMode::Colour320;
    if (colours.mode != cga::ScreenMode::Mono640) return;
    for (const char* name : {"--palette", "--background", "--bright", "--auto"})
        if (command.get_option_no_throw(name) && command.count(name) > 0)
            throw CLI::ValidationError(name, "the 640 x 200 mode has only black and white");
}

}  // namespace

int runImageTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "Converts drawings and photos (PNG, JPEG, BMP, GIF) to the suite's screen images (.SCN) "
        "and pictures (.PIC), and those back to PNG.",
        "quill-image"};
    app.require_subcommand(1);
    app.set_version_flag("--version", app.get_name() + " " + package::kVersion);

    std::string in, outName;
    ModeOption mode;
    ToScnOptions scn;
    ToPicOptions pic;
    ToPngOptions png;
    std::string kind = "by-extension";

    const std::string drawingText = "the drawing or photo: PNG, JPEG, BMP or GIF";
    CLI::App* toScn = app.add_subcommand("to-scn", "a drawing or photo as a screen image");
    addFiles(*toScn, in, outName, drawingText, "the screen image to write (.SCN)");
    addMode(*toScn, mode);
    addColours(*toScn, scn.colours);
    addAuto(*toScn, scn.autoColours);
    toScn->add_flag("--dither", scn.dither, "ordered dithering instead of the nearest colour");
    toScn->add_flag("--no-scale", scn.noScale,
                    "refuse a drawing of another size than the screen's instead of scaling it");

    CLI::App* toPic =
        app.add_subcommand("to-pic", "a drawing or photo as a picture (transparent: colour 0)");
    addFiles(*toPic, in, outName, drawingText, "the picture file to write (.PIC)");
    addMode(*toPic, mode);
    addColours(*toPic, pic.colours);
    addAuto(*toPic, pic.autoColours);
    toPic->add_flag("--dither", pic.dither, "ordered dithering instead of the nearest colour");
    CLI::Option* width =
        toPic
            ->add_option("--width", pic.width,
                         "scaled to this many pixels across, the rows following from the "
                         "drawing's proportions on a 4:3 display")
            ->check(CLI::Range(1, kWidestScreen));
    toPic
        ->add_option("--fit", pic.fitSlot,
                     "scaled to the largest picture of the drawing's proportions that fits "
                     "this picture slot (1, 2 or 3) and the screen")
        ->check(CLI::Range(1, kPictureSlotCount))
        ->excludes(width);

    CLI::App* toPng = app.add_subcommand("to-png", "a screen image or a picture as a PNG");
    addFiles(*toPng, in, outName, "the screen image (.SCN) or picture (.PIC)", "the PNG to write");
    addMode(*toPng, mode);
    addColours(*toPng, png.colours);
    toPng
        ->add_option("--scale", png.scale,
                     "N times the size, corrected to 4:3 with square pixels (default: native "
                     "size, the pixel shape in the PNG's pHYs chunk)")
        ->check(CLI::Range(1, kLargestScale));
    toPng
        ->add_option("--as", kind,
                     "what the file holds: screen or picture (default: by its extension)")
        ->check(CLI::IsMember({"screen", "picture"}));

    // The desktop's thumbnailer: IN OUT --size N.
    int thumbnailSize = kThumbnailSize;
    CLI::App* thumbnail =
        app.add_subcommand("thumbnail", "a screen image or a picture as a small PNG at 4:3");
    addFiles(*thumbnail, in, outName, "the screen image or picture", "the PNG to write");
    thumbnail->add_option("--size", thumbnailSize, "its largest width and height in pixels")
        ->check(CLI::Range(kSmallestThumbnail, kLargestThumbnail))
        ->capture_default_str();

    const auto isCommand = [&](const std::string& word) {
        return word == toScn->get_name() || word == toPic->get_name() ||
               word == toPng->get_name() || word == thumbnail->get_name();
    };
    if (!args.empty() && !args[0].empty() && args[0][0] != '-' && !isCommand(args[0])) {
        err << "quill-image: no command " << args[0]
            << " (to-scn, to-pic, to-png or thumbnail; --help tells more)\n";
        return kBadUse;
    }
    std::vector<std::string> argv{"quill-image"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        if (toScn->parsed()) applyMode(*toScn, mode, scn.colours);
        if (toPic->parsed()) {
            applyMode(*toPic, mode, pic.colours);
            if (pic.width > cga::pixelWidth(pic.colours.mode))
                throw CLI::ValidationError("--width", "wider than the screen");
        }
        if (toPng->parsed()) applyMode(*toPng, mode, png.colours);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : kBadUse;
    }
    std::error_code ec;
    if (std::filesystem::equivalent(in, outName, ec)) {
        err << "quill-image: " << outName << ": the file to write is the one it is made from\n";
        return kBadUse;
    }
    try {
        if (toScn->parsed()) convertToScreenImage(in, outName, scn, out);
        if (toPic->parsed()) convertToPicture(in, outName, pic, out);
        if (toPng->parsed()) {
            png.kind = kind == "screen"    ? ImageKind::Screen
                       : kind == "picture" ? ImageKind::Picture
                                           : ImageKind::ByExtension;
            convertToPng(in, outName, png, out);
        }
        if (thumbnail->parsed()) writeThumbnail(in, outName, thumbnailSize, out);
    } catch (const ToolError& e) {
        err << "quill-image: " << e.what() << '\n';
        return kBadUse;
    }
    return 0;
}

}  // namespace quill::image_tool
