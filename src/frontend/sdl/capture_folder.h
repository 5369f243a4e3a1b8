// The screenshots of a run: numbered PNGs in one folder (capture/ of the working directory),
// each the shown picture at its native size with its pixel aspect recorded (the same PNG as
// the headless machine's), named as capture_numbering.h says.
#pragma once

#include <filesystem>

#include "frontend/render/frame.h"

namespace quill::window {

class CaptureFolder {
  public:
    explicit CaptureFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the frame as the next numbered file, making the folder when needed, and returns
    // its path. Raises render::PngError or std::filesystem::filesystem_error.
    std::filesystem::path save(const render::Frame& frame);

  private:
    std::filesystem::path folder_;
    int lastTaken_ = 0;
};

}  // namespace quill::window
