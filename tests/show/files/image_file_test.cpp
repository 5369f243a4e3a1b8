// Loading image files into the screen buffer and the picture slots, and drawing slots, on the
// headless machine with drive C: a scratch directory.
#include "show/files/image_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_test_support.h"
#include "console/model/pixel_memory.h"
#include "program_flow.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::ScratchDirectory;

// An image file: header with the given length, then `data`.
std::string imageFile(std::uint16_t length, const std::string& data, std::uint16_t segment = 0xB800,
                      std::uint16_t offset = 0) {
    const auto header = encodeImageHeader({segment, offset, length});
    return std::string(header.begin(), header.end()) + data;
}

std::string pattern(std::size_t n, int seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 13 + static_cast<std::size_t>(seed));
    return s;
}

struct Failure {
    ErrorCode code;
    Place place;
    friend bool operator==(const Failure&, const Failure&) = default;
};

class ImageFiles : public ::testing::Test {
  protected:
    // Runs `body` in the 320 x 200 mode with failures recorded (each abandons its operation).
    void run(const std::function<void(Console&)>& body) {
        machine_ = std::make_unique<HeadlessMachine>(
            [this, body](Console& c) {
                c.control().setErrorHandler([this](ErrorCode code, Place place) {
                    failures.push_back({code, place});
                    return ErrorAnswer::Next;
                });
                c.screen().selectScreen({.mode = cga::ScreenMode::Colour320});
                body(c);
                c.keyboard().readKeys(1);
            },
            driveC(dir.path()));
    }
    VideoMemoryBytes memory() const { return machine_->snapshot().videoMemory; }
    std::vector<ErrorCode> codes() const {
        std::vector<ErrorCode> out;
        for (const auto& f : failures) out.push_back(f.code);
        return out;
    }

    ScratchDirectory dir;
    std::vector<Failure> failures;
    PictureSlots slots;

  private:
    std::unique_ptr<HeadlessMachine> machine_;
};

// A screen that was filled with 0x11 before the file was loaded over it.
struct ScreenCase {
    const char* name;
    std::string file;        // the bytes of SCREEN.SCN; empty: no file
    std::string loadedName;  // the name given to LoadImageFile
    std::vector<ErrorCode> errors;
    std::size_t copied;  // bytes of the file's data that replace the screen's first bytes
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenImage : public ImageFiles, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenImage, DataFromTheBuffersFirstByte) {
    const ScreenCase& c = GetParam();
    if (!c.file.empty()) dir.write("SCREEN.SCN", c.file);
    run([&](Console& con) {
        const std::vector<std::uint8_t> old(cga::kVideoMemoryBytes, 0x11);
        con.graphics().loadVideoMemory(old);
        LoadImageFile(con, c.loadedName, kScreenBuffer);
    });
    EXPECT_EQ(codes(), c.errors);
    const VideoMemoryBytes m = memory();
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto expected = i < c.copied
                                  ? static_cast<std::uint8_t>(c.file[kImageHeaderBytes + i])
                                  : std::uint8_t{0x11};
        ASSERT_EQ(m[i], expected) << "byte " << i;
    }
}

const std::string kFull = pattern(16384, 5);

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenImage,
    ::testing::Values(
        ScreenCase{"Length16384_FillsTheBuffer", imageFile(16384, kFull), "screen.scn", {}, 16384},
        ScreenCase{"Length8000_EvenLinesOnly",
                   imageFile(8000, kFull.substr(0, 8000)),
                   "SCREEN.SCN",
                   {},
                   8000},
        ScreenCase{"MarkerFE_Raises54_Unchanged",
                   "\xFE" + imageFile(16384, kFull).substr(1),
                   "SCREEN.SCN",
                   {ErrorCode::BadFileMode},
                   0},
        ScreenCase{
            "MissingFile_Raises53", std::string(), "SCREEN.SCN", {ErrorCode::FileNotFound}, 0},
        ScreenCase{"ShortHeader_Raises62",
                   imageFile(16384, "").substr(0, 4),
                   "SCREEN.SCN",
                   {ErrorCode::InputPastEnd},
                   0},
        ScreenCase{"Truncated_Raises62_CopiedStay",
                   imageFile(16384, kFull.substr(0, 3000)),
                   "SCREEN.SCN",
                   {ErrorCode::InputPastEnd},
                   3000},
        ScreenCase{"LengthZero_CopiesNothing", imageFile(0, kFull), "SCREEN.SCN", {}, 0},
        ScreenCase{"LengthAboveTheBuffer_CutToIt",
                   imageFile(40000, kFull + pattern(30000, 9)),
                   "SCREEN.SCN",
                   {},
                   16384},
        ScreenCase{"BadName_Raises64",
                   imageFile(16384, kFull),
                   "TOOLONGNA.SCN",
                   {ErrorCode::BadFileName},
                   0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ImageFiles, EmptyFile_Raises54_MissingMarkerIsNoImage) {
    dir.write("EMPTY.SCN", "");
    run([](Console& c) { LoadImageFile(c, "EMPTY.SCN", kScreenBuffer); });
    EXPECT_EQ(codes(), std::vector<ErrorCode>{ErrorCode::BadFileMode});
}

TEST_F(ImageFiles, ScreenOfAnySegmentAndOffset_GoesToTheFirstByte) {
    dir.write("AT.SCN", imageFile(4, "\x01\x02\x03\x04", 0x1234, 0xFFFF));
    run([](Console& c) { LoadImageFile(c, "AT.SCN", kScreenBuffer); });
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(memory()[0], 1);
    EXPECT_EQ(memory()[3], 4);
}

TEST_F(ImageFiles, SlotTakesAtMostItsCapacity_FromItsFirstByte) {
    // Slot 3 holds 7002 bytes; the file's 9000 data bytes are cut to them.
    const std::string data = pattern(9000, 3);
    dir.write("BIG.PIC", imageFile(9000, data));
    dir.write("SMALL.PIC", imageFile(6, std::string("\x10\x00\x02\x00\xAB\xCD", 6)));
    run([&](Console& c) {
        LoadImageFile(c, "BIG.PIC", slots[3]);
        LoadImageFile(c, "small.pic", slots[1]);
    });
    EXPECT_EQ(codes(), std::vector<ErrorCode>{});
    ASSERT_EQ(slots[3].capacityBytes(), 7002u);
    EXPECT_EQ(std::string(slots[3].bytes().begin(), slots[3].bytes().end()), data.substr(0, 7002));
    EXPECT_EQ(slots[1].width(), 16);
    EXPECT_EQ(slots[1].rows(), 2);
    EXPECT_EQ(slots[1].bytes()[5], 0xCD);
    EXPECT_EQ(slots[1].bytes()[6], 0);
    EXPECT_EQ(slots[2].capacityBytes(), 9002u);
    EXPECT_EQ(slots[1].capacityBytes(), 16562u);
}

TEST_F(ImageFiles, TextMode_UnreadableOrMissing_AreRefused) {
    dir.write("SECRET.SCN", imageFile(4, "abcd"));
    ::chmod((dir / "SECRET.SCN").c_str(), 0);
    run([](Console& c) {
        LoadImageFile(c, "SECRET.SCN", kScreenBuffer);
        LoadImageFile(c, "NONE.PIC", kScreenBuffer);
        c.screen().selectScreen({.mode = cga::ScreenMode::Text80});
        LoadImageFile(c, "SECRET.SCN", kScreenBuffer);
    });
    EXPECT_EQ(codes(),
              (std::vector<ErrorCode>{ErrorCode::PathFileAccessError, ErrorCode::FileNotFound,
                                      ErrorCode::IllegalFunctionCall}));
}

TEST_F(ImageFiles, DrawingErrorsReachTheHandlerWithTheirPlace_NothingDrawn) {
    slots[2].setWidth(598);
    slots[2].setRows(68);
    for (std::size_t i = 4; i < slots[2].capacityBytes(); ++i) slots[2].bytes()[i] = 0xE4;
    VideoMemoryBytes afterTwo{};
    run([&](Console& c) {
        const auto scope = c.control().at(places::PlayerPictureDraw);
        DrawPicture(c, slots[2], 22, 124);
        DrawPicture(c, slots[2], 20, 124);
        DrawPicture(c, slots[2], 20, 124);
        afterTwo = c.graphics().videoMemory();
        DrawPicture(c, slots[2], 21, 124);
    });
    EXPECT_EQ(failures,
              (std::vector<Failure>{{ErrorCode::IllegalFunctionCall, places::PlayerPictureDraw}}));
    EXPECT_EQ(afterTwo, VideoMemoryBytes{});
    // 0xE4 is the colours 3, 2, 1, 0; the picture's first pixel lands at x = 21.
    const auto m = memory();
    EXPECT_EQ(readPixel(m, cga::ScreenMode::Colour320, 20, 124), 0);
    EXPECT_EQ(readPixel(m, cga::ScreenMode::Colour320, 21, 124), 3);
    EXPECT_EQ(readPixel(m, cga::ScreenMode::Colour320, 319, 191), 1);  // column 298
    EXPECT_EQ(readPixel(m, cga::ScreenMode::Colour320, 21, 192), 0);
}

TEST_F(ImageFiles, LoadErrorsReachTheHandlerWithTheirPlace) {
    run([](Console& c) {
        const auto scope = c.control().at(places::TitleFirstImage);
        PictureSlots local;
        LoadImageFile(c, "NONE.PIC", local[1]);
    });
    EXPECT_EQ(failures, (std::vector<Failure>{{ErrorCode::FileNotFound, places::TitleFirstImage}}));
}

}  // namespace
}  // namespace quill
