// Comparing the shown screen with a golden picture by decoded pixels. See README.md for how to
// look at a difference and how to accept a new picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/headless/headless_machine.h"
#include "frontend/render/renderer.h"

namespace quill::golden {

inline const std::filesystem::path kGoldenDirectory = QUIL_GOLDEN_DIR;

// Compares the shown screen with the golden picture `name`; a mismatch writes this run's
// picture to the temporary folder. QUIL_UPDATE_GOLDEN rewrites the golden one.
inline void expectGolden(const HeadlessMachine& m, const std::string& name) {
    const render::Frame actual = render::renderDisplay(m.snapshot());
    const auto golden = kGoldenDirectory / (name + ".png");
    if (std::getenv("QUIL_UPDATE_GOLDEN")) {
        render::writePng(actual, golden.string(), render::displayAspect(actual));
        GTEST_SKIP() << "wrote " << golden;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    const render::Frame expected = render::readPng(golden.string());
    if (!(actual == expected)) {
        const auto written = std::filesystem::temp_directory_path() / (name + "-actual.png");
        render::writePng(actual, written.string(), render::displayAspect(actual));
        FAIL() << "the screen differs from " << golden << "; this run's picture is " << written;
    }
}

}  // namespace quill::golden
