// The options and steps of quill-image's commands (internal to the tool).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/model/cga.h"
#include "console/model/display_snapshot.h"
#include "frontend/render/frame.h"
#include "tools/image/image_tool.h"

namespace quill::image_tool {

// A conversion that cannot be done; the text says why, for the user.
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The graphics mode and, in the 320 x 200 mode, the colours the player would show: the
// background value (0..32) and palette value (0..2) of its B and C events, as the editor takes
// them.
struct ColourChoice {
    cga::ScreenMode mode = cga::ScreenMode::Colour320;
    int background = 0;
    int palette = 1;
    bool bright = false;  // the bright colours even for a background below 8
};

// The background value a show sets for the choice: a background below 8 with `bright` is that
// value + 16 (the same colour, and bright colours, as values 8 and up always give).
int showBackground(const ColourChoice& choice);

// The display as the program holds it in the chosen mode and colours, its memory filled from
// `data` from byte 0 (at most 16384 bytes are used).
DisplaySnapshot screenSnapshot(const ColourChoice& choice, std::span<const std::uint8_t> data);

// The colours of the chosen mode by colour number: four at 320 x 200, two at 640 x 200.
std::vector<cga::Rgb> modeColours(const ColourChoice& choice);

// A decoded drawing with its alpha (255 opaque) beside each pixel.
struct Drawing {
    render::Frame frame;
    std::vector<std::uint8_t> alpha;
};

// The PNG, JPEG, BMP or GIF at `path` as a drawing (a JPEG turned as its Exif orientation
// says). Raises ToolError naming the file and what is wrong: not one of those, damaged, or
// larger than a PNG may be.
Drawing readDrawing(const std::filesystem::path& path);
// The same for the file's bytes; `name` names it in the error's text.
Drawing decodeDrawing(std::span<const std::uint8_t> bytes, const std::string& name);

// The Exif orientation of a JPEG (1 to 8; 1, as stored, when it has none), and a drawing
// turned and mirrored as an orientation says it is shown.
int exifOrientation(std::span<const std::uint8_t> jpeg);
Drawing oriented(const Drawing& drawing, int orientation);

// The drawing resampled to `width` x `height` pixels, in linear light, weighted by alpha
// (stb_image_resize); the drawing itself when it has that size.
Drawing scaledDrawing(const Drawing& drawing, int width, int height);
// The rows a picture `width` pixels wide needs in `mode` to show the drawing in its own
// proportions on a 4:3 display.
int shownRows(const Drawing& drawing, int width, cga::ScreenMode mode);

// The drawing fitted into the screen of `mode` (320 or 640 x 200) as that screen is shown, at
// 4:3: scaled by one factor in both directions of the picture as shown, centred, the rest
// transparent. A drawing of exactly the screen's size is returned as it is.
Drawing fitToScreen(const Drawing& drawing, cga::ScreenMode mode);

// Every choice of colours a show can give the 320 x 200 mode, each set of colours once:
// palettes 0 and 1 (2 shows the colours of 0), each background colour, with and without the
// bright colours (background values 8 and up always give them).
std::vector<ColourChoice> everyColourChoice();
// The choice in which the drawing's opaque pixels, converted by nearest colour or `dither`,
// come nearest to the drawing (the first such choice of everyColourChoice on a tie).
ColourChoice bestColourChoice(const Drawing& drawing, bool dither);

// The colour number of each pixel: the nearest colour, or ordered dithering, and colour 0 for
// every pixel that is more than half transparent.
std::vector<std::uint8_t> colourNumbers(const Drawing& drawing, std::span<const cga::Rgb> colours,
                                        bool dither);

// The bytes of a file; one larger than `limit` bytes is refused. Raises ToolError.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& path, std::size_t limit);
// The first `limit` bytes of a file (all of a shorter one); the rest is not read.
std::vector<std::uint8_t> readFileStart(const std::filesystem::path& path, std::size_t limit);

// Tells, on `out`, when the program cannot load a file of this name (not a DOS 8.3 name).
void noteDosName(const std::filesystem::path& path, std::ostream& out);

struct ToScnOptions {
    ColourChoice colours;
    bool autoColours = false;  // the colours that show the drawing best (bestColourChoice)
    bool dither = false;
    bool noScale = false;
};
struct ToPicOptions {
    ColourChoice colours;
    bool autoColours = false;
    bool dither = false;
    int width = 0;    // pixels across, the rows following at 4:3; 0: the drawing's own size
    int fitSlot = 0;  // the largest picture that fits this slot (1 to 3); 0: none
};
enum class ImageKind { ByExtension, Screen, Picture };
// Warns, on `out`, when a screen image is written to a .PIC name or a picture to a .SCN name.
void noteImageName(const std::filesystem::path& path, ImageKind kind, std::ostream& out);
// "four colours; a show gives them with background 20 and palette 1" (`chosen`: by --auto).
std::string colourNote(const ColourChoice& choice, bool chosen);
struct ToPngOptions {
    ColourChoice colours;
    int scale = 0;  // 0: native size with the pixel shape in pHYs; N: N times, corrected to 4:3
    ImageKind kind = ImageKind::ByExtension;
};

// A screen image or picture as the program shows it, at its native size. Raises ToolError
// for a file the program refuses and for a kind ByExtension cannot tell.
render::Frame renderImageFile(const std::filesystem::path& in, ImageKind kind,
                              const ColourChoice& colours);

// The commands; each writes one line about what it wrote on `out` and raises ToolError.
void convertToScreenImage(const std::filesystem::path& in, const std::filesystem::path& outFile,
                          const ToScnOptions& options, std::ostream& out);
void convertToPicture(const std::filesystem::path& in, const std::filesystem::path& outFile,
                      const ToPicOptions& options, std::ostream& out);
void convertToPng(const std::filesystem::path& in, const std::filesystem::path& outFile,
                  const ToPngOptions& options, std::ostream& out);
// A picture of the file for a file manager, at most `size` x `size` pixels at 4:3.
void writeThumbnail(const std::filesystem::path& in, const std::filesystem::path& outFile, int size,
                    std::ostream& out);

}  // namespace quill::image_tool
