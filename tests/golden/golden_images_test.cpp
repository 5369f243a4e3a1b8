// Golden pictures of whole screens, compared by decoded pixels. See tests/golden/README.md for
// how to look at a difference and how to accept a new picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/headless/headless_machine.h"
#include "frontend/render/renderer.h"

namespace quill {
namespace {

const std::filesystem::path kGoldenDirectory = QUIL_GOLDEN_DIR;

struct GoldenCase {
    const char* name;
    const char* keys;  // script keys from start, one a line: names as quill-script's press
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

void pressAll(HeadlessMachine& m, std::string_view keys) {
    while (!keys.empty()) {
        const auto end = keys.find('\n');
        const std::string_view key = keys.substr(0, end);
        if (!key.empty() && key.front() == '=') {
            m.type(key.substr(1));
        } else {
            ASSERT_TRUE(m.pressNamed(key)) << key;
        }
        keys = end == std::string_view::npos ? std::string_view{} : keys.substr(end + 1);
    }
}

class GoldenImage : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenImage, ScreenMatchesGoldenPicture) {
    HeadlessMachine m;
    pressAll(m, GetParam().keys);
    const render::Frame actual = render::renderDisplay(m.snapshot());
    const auto golden = kGoldenDirectory / (std::string(GetParam().name) + ".png");
    if (std::getenv("QUIL_UPDATE_GOLDEN")) {
        render::writePng(actual, golden.string(), render::displayAspect(actual));
        GTEST_SKIP() << "wrote " << golden;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " is missing";
    const render::Frame expected = render::readPng(golden.string());
    if (!(actual == expected)) {
        const auto written =
            std::filesystem::temp_directory_path() / (std::string(GetParam().name) + "-actual.png");
        render::writePng(actual, written.string(), render::displayAspect(actual));
        FAIL() << "the screen differs from " << golden << "; this run's picture is " << written;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenImage,
    ::testing::Values(GoldenCase{"main_menu", "Enter"},
                      GoldenCase{"information_page", "Enter\nDown\nDown\nDown\nEnter"},
                      GoldenCase{"instructions_page", "Enter\nDown\nDown\nDown\nDown\nEnter"},
                      GoldenCase{
                          "editor_with_events",
                          "Enter\nDown\nDown\nEnter\nF1\n=demo\nEnter\nm\n=20\nEnter\n=2\n"
                          "Enter\n=100,50\nEnter\nt\n=5\nEnter\n=HELLO\nEnter\n=5,c\nEnter\nX"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quill
