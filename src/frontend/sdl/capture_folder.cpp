#include "frontend/sdl/capture_folder.h"

#include <string>
#include <vector>

#include "frontend/render/png_io.h"
#include "frontend/sdl/capture_numbering.h"

namespace quill::window {

std::filesystem::path CaptureFolder::save(const render::Frame& frame) {
    std::filesystem::create_directories(folder_);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    const int number = nextCaptureNumber(names, lastTaken_);
    const std::filesystem::path path = folder_ / captureFileName(number);
    render::writePng(frame, path.string(), render::displayAspect(frame));
    lastTaken_ = number;
    return path;
}

}  // namespace quill::window
