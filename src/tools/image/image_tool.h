// quill-image: converts PNG drawings to the suite's screen images (.SCN) and pictures (.PIC)
// and back, with the program's own image-file format, colour rules and rendering.
//
//   quill-image to-scn IN.png OUT.SCN [--mode 320|640] [colours] [--dither] [--no-scale]
//   quill-image to-pic IN.png OUT.PIC [--mode 320|640] [colours] [--dither]
//   quill-image to-png IN.SCN|IN.PIC OUT.png [--mode 320|640] [colours] [--scale N]
//   quill-image thumbnail IN OUT.png [--size N]
//
// colours (320 x 200 only): --palette 0|1|2, --background 0..32, --bright.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace quill::image_tool {

// Runs the tool on its arguments (without the program name). Reports go to `out`, help to
// `out`, errors to `err` as one line naming what is wrong. Returns 0 when done (or after
// --help), 2 for a bad command line, an input that cannot be read or converted, or an output
// that cannot be written; a failed conversion leaves no output file behind.
int runImageTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Writes a file whole or not at all: under a temporary name beside it, then renamed over the
// target (the other users' tools write their output so too). Raises ToolError (a
// std::runtime_error whose text names what went wrong); nothing is left behind when it fails.
void writeWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// The same for a writer that writes the file itself: `write` is given the temporary file's
// path, fills it and returns; what it raises passes on, and nothing is left behind then.
void writeWholeFileBy(const std::filesystem::path& path,
                      const std::function<void(const std::filesystem::path& temporary)>& write);

}  // namespace quill::image_tool
