#include "frontend/sdl/capture_numbering.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quill::window {
namespace {

struct NameCase {
    std::string name;
    std::optional<int> number;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << "'" << c.name << "'"; }
};

class CaptureNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CaptureNameTest, ReadsTheNumberOfScreenshotsOnly) {
    EXPECT_EQ(captureNumber(GetParam().name), GetParam().number) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(CaptureNumbering, CaptureNameTest,
                         testing::Values(NameCase{"quil0001.png", 1}, NameCase{"quil0420.png", 420},
                                         NameCase{"quil12345.png", 12345}, NameCase{"quil7.png", 7},
                                         NameCase{"quil.png", std::nullopt},
                                         NameCase{"quil00a1.png", std::nullopt},
                                         NameCase{"quil-001.png", std::nullopt},
                                         NameCase{"QUIL0001.PNG", std::nullopt},
                                         NameCase{"xquil0001.png", std::nullopt},
                                         NameCase{"quil0001.png.part", std::nullopt},
                                         NameCase{"quil99999999999.png", std::nullopt}));

TEST(CaptureNumbering, FileName_PadsToFourDigitsAndReadsBack) {
    EXPECT_EQ(captureFileName(1), "quil0001.png");
    EXPECT_EQ(captureFileName(12345), "quil12345.png");
    for (int n : {1, 9, 10, 999, 1000, 9999, 10000})
        EXPECT_EQ(captureNumber(captureFileName(n)), n);
}

struct NextCase {
    std::string name;
    std::vector<std::string> folder;
    int lastTaken;
    int next;
    friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }
};

class NextCaptureTest : public testing::TestWithParam<NextCase> {};

TEST_P(NextCaptureTest, NumbersOnlyGoUp) {
    EXPECT_EQ(nextCaptureNumber(GetParam().folder, GetParam().lastTaken), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    CaptureNumbering, NextCaptureTest,
    testing::Values(NextCase{"EmptyFolder", {}, 0, 1},
                    NextCase{"AfterTheHighest", {"quil0001.png", "quil0002.png"}, 0, 3},
                    NextCase{"GapsAreNotFilled", {"quil0001.png", "quil0007.png"}, 0, 8},
                    NextCase{"OtherFilesIgnored", {"notes.txt", "quil0003.png", "quilx.png"}, 0, 4},
                    NextCase{"DeletedFilesDoNotComeBack", {"quil0002.png"}, 5, 6},
                    NextCase{"FolderAheadOfTheRun", {"quil0040.png"}, 5, 41}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace quill::window
