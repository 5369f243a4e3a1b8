// quill-check on small shows: one show for each kind of problem the player would stop or fail
// on, a clean show that uses every letter and links back to itself, and shows it cannot read.
#include "tools/checker/show_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "show/files/show_file_bytes.h"
#include "show/player/image_files.h"

namespace quill {
namespace {

using player_test::imageFile;
using player_test::pictureData;
using testing_support::ScratchDirectory;
using testing_support::showBytes;

// A show of these events with a count record that agrees.
std::string show(const std::vector<std::string>& events) {
    std::vector<std::string> records{" " + std::to_string(events.size())};
    records.insert(records.end(), events.begin(), events.end());
    return showBytes(records);
}

struct Checked {
    int status = -1;
    std::string out, err;
};

Checked check(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Checked c;
    c.status = show_checker::runShowChecker(args, out, err);
    c.out = out.str();
    c.err = err.str();
    return c;
}

class ShowChecker : public ::testing::Test {
  protected:
    Checked checkFile(const std::string& name) { return check({(dir / name).string()}); }
    ScratchDirectory dir;
};

struct ProblemCase {
    const char* kind;
    std::string file;  // the show file's bytes
    const char* line;  // a line the report must hold
};

const std::string kForty(40, 'x');

std::vector<ProblemCase> problemCases() {
    return {
        {"unknown letter", show({"1\\F", "2\\X"}),
         "SHOW.SHW event 2: unknown letter \"X\": the player stops with \"ERROR IN RUN FILE\""},
        {"no backslash", show({"1F"}), "SHOW.SHW event 1: no \"\\\" in \"1F\""},
        {"no letter", show({"1\\F", "2\\"}),
         "SHOW.SHW event 2: no command letter: the player stops with \"ERROR IN RUN FILE\""},
        {"background below 0", show({"0\\B\\-1"}),
         "SHOW.SHW event 1: a background value of -1: the player stops with \"Illegal function "
         "call\""},
        {"missing screen image", show({"1\\O\\NONE.SCN"}),
         "SHOW.SHW event 1: screen image NONE.SCN: File not found"},
        {"image on a drive without a disk", show({"1\\O\\Q:HOUSE.PIC\\A#2"}),
         "SHOW.SHW event 1: picture Q:HOUSE.PIC: Disk not Ready"},
        {"missing linked show", show({"1\\F", "2\\L\\NONE.SHW"}),
         "SHOW.SHW event 2: linked show NONE.SHW: File not found"},
        {"picture larger than its slot", show({"1\\O\\BIG.PIC\\A#1", "2\\O\\BIG.PIC\\A#3"}),
         "SHOW.SHW event 2: picture BIG.PIC (200 x 150 pixels, 7504 bytes) is larger than slot 3 "
         "(7002 bytes)"},
        {"zero step count", show({"1\\A\\A#1\\0,0\\10,10\\0"}),
         "SHOW.SHW event 1: a step count of 0: the player stops with \"Division by zero\""},
        {"centred text of 40", show({"1\\T\\1,C\\" + kForty}),
         "SHOW.SHW event 1: a centred text of 40 characters"},
        {"centred question of 40", show({"1\\Q\\3,C\\" + kForty + "\\YES"}),
         "SHOW.SHW event 1: a centred question of 40 characters"},
        {"text off the screen", show({"1\\T\\26,1\\LOW"}),
         "SHOW.SHW event 1: text at row 26, column 1 lies off the 40 x 25 screen"},
        {"refused music", show({"1\\P\\CDE", "2\\P\\CX"}),
         "SHOW.SHW event 2: the music string \"CX\" is refused by the music player"},
        {"start time never reached", show({"3600\\F"}),
         "SHOW.SHW event 1: the start time 3600 is never reached"},
        {"animation beyond the numbers' range", show({"1\\A\\A#1\\0,0\\100,0\\1E-38"}),
         "SHOW.SHW event 1: its increments, places or clipping go beyond the range of the numbers "
         "(up to 1.701412E+38): the player stops with \"Overflow\""},
        {"move beyond the numbers' range", show({"1\\M\\A#3\\1E38,0"}),
         "SHOW.SHW event 1: a place whose clipping goes beyond the range of the numbers"},
        {"empty file", "",
         "SHOW.SHW: the file holds no count record: loading it stops with \"Input past end\""},
        {"only the end marker", "\x1A", "SHOW.SHW: the file holds no count record"},
        {"count above the records", showBytes({" 3", "1\\F", "2\\F"}),
         "SHOW.SHW: the count record says 3 events but the file holds 2: loading it stops with "
         "\"Input past end\""},
        {"count below the records", showBytes({" 1", "1\\F", "2\\F"}),
         "SHOW.SHW: the count record says 1 events but the file holds 2: the records after event "
         "1 are never played"},
        {"double quote in a record", showBytes({" 2", "1\\T\\1,1\\SAY \"HI\"", "2\\F"}),
         "SHOW.SHW event 1: the record holds a double quote"},
        {"double quote in a long record",
         showBytes({" 2", "1\\F", "2\\T\\1,1\\" + std::string(250, 'y') + "\"" + kForty}),
         "SHOW.SHW event 2: the record holds a double quote"},
    };
}

TEST_F(ShowChecker, ReportsEachProblemWithItsEventNumber) {
    // 200 x 150 pixels: 50 bytes a row, 7504 bytes with its header; slot 1 takes it, 3 not.
    dir.write("BIG.PIC", imageFile(pictureData(200, 150, [](int, int) { return 1; })));
    for (const ProblemCase& c : problemCases()) {
        SCOPED_TRACE(c.kind);
        dir.write("SHOW.SHW", c.file);
        const Checked result = checkFile("SHOW.SHW");
        EXPECT_EQ(result.status, show_checker::kProblemsFound);
        EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("event 0"), std::string::npos) << result.out;
    }
}

// Loading reads 200 events at most: a count above that stops early only when fewer records
// are there, and records are counted only up to one more than the table holds.
TEST_F(ShowChecker, CountsAndRecordsBeyondTheTable) {
    const auto records = [](const char* count, int events) {
        std::vector<std::string> r{count};
        r.insert(r.end(), static_cast<std::size_t>(events), "1\\F");
        return showBytes(r);
    };
    dir.write("SHOW.SHW", records(" 300", 250));
    EXPECT_EQ(checkFile("SHOW.SHW").out,
              "SHOW.SHW: the count record says 300 events; a show holds at most 200 (the player "
              "ends after event 200)\n");
    dir.write("SHOW.SHW", records(" 5", 300));
    EXPECT_EQ(checkFile("SHOW.SHW").out,
              "SHOW.SHW: the count record says 5 events but the file holds more than 200: the "
              "records after event 5 are never played\n");
    dir.write("SHOW.SHW", records(" 300", 150));
    EXPECT_NE(checkFile("SHOW.SHW").out.find("holds 150: loading it stops with"),
              std::string::npos);
}

TEST_F(ShowChecker, FollowsLinksOnceAndReportsTheLinkedShowsProblems) {
    dir.write("FIRST.SHW", show({"1\\L\\SECOND.SHW"}));
    dir.write("SECOND.SHW", show({"1\\W\\" + kForty, "2\\L\\first.shw"}));
    const Checked result = checkFile("FIRST.SHW");
    EXPECT_EQ(result.status, show_checker::kProblemsFound);
    EXPECT_EQ(result.out,
              "SECOND.SHW event 1: a centred wait prompt of 40 characters (40 or more) has no "
              "column on the screen: the player stops with \"Illegal function call\"\n");
}

TEST_F(ShowChecker, CleanShowUsingEveryLetterPasses) {
    dir.write("HOUSE.SCN", imageFile(std::string(16384, '\x55')));
    dir.write("BIRD.PIC", imageFile(pictureData(20, 10, [](int c, int) { return c % 4; })));
    dir.write("LOOP.SHW", show({"1\\O\\HOUSE.SCN", "1\\O\\BIRD.PIC\\A#2", "2\\B\\ 1", "2\\C\\1",
                                "2\\V\\150", "3\\M\\A#2\\100,50", "4\\A\\A#2\\100,50\\200,60\\2.5",
                                "5\\T\\2,C\\HELLO", "6\\Q\\4,C\\" + std::string(39, 'q') + "\\YES",
                                "7\\W\\PRESS A KEY", "8\\R", "9\\P\\T200O3CDE", "3599\\F",
                                // the longest record, and one whose line is 255 bytes
                                "10\\T\\1,1\\" + std::string(246, 't'),
                                "10\\T\\1,1\\" + std::string(244, 't'), "3599\\L\\AGAIN.SHW"}));
    dir.write("AGAIN.SHW", show({"1\\L\\LOOP.SHW"}));
    const Checked result = checkFile("LOOP.SHW");
    EXPECT_EQ(result.status, show_checker::kClean) << result.out;
    EXPECT_EQ(result.out,
              "LOOP.SHW: the player meets no problem (with the linked shows AGAIN.SHW)\n");
    // A name without a full stop is the show's, as the editor's Load takes it.
    EXPECT_EQ(check({(dir / "LOOP").string()}).out, result.out);
    // Lines that end in LF alone load as they do with CR LF.
    std::string bytes = show({"1\\T\\2,C\\HELLO", "2\\W\\KEY"});
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    dir.write("UNIX.SHW", bytes);
    EXPECT_EQ(checkFile("UNIX.SHW").out, "UNIX.SHW: the player meets no problem\n");
}

TEST(ShowCheckerOnTheDemoDrive, EveryShowIsClean) {
    int shows = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUIL_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".SHW") continue;
        SCOPED_TRACE(entry.path().string());
        ++shows;
        const Checked result = check({entry.path().string()});
        EXPECT_EQ(result.status, show_checker::kClean) << result.out << result.err;
    }
    EXPECT_GT(shows, 0);
}

TEST_F(ShowChecker, ShowsItCannotReadAndBadCommandLinesExitTwo) {
    dir.write("LONGERNAME.SHW", show({"1\\F"}));
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases{
        {{(dir / "NONE.SHW").string()}, "NONE.SHW: File not found"},
        {{(dir / "NONE").string()}, "NONE.SHW: File not found"},
        {{(dir / "LONGERNAME.SHW").string()}, "not a DOS file name"},
        {{(dir / "A.SHW").string(), "--colour"}, "--colour"},
        {{(dir / "gone" / "A.SHW").string()}, "of drive C: does not exist"},
        {{}, "SHOW is required"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const Checked result = check(args);
        EXPECT_EQ(result.status, show_checker::kCannotCheck);
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    const Checked help = check({"--help"});
    EXPECT_EQ(help.status, show_checker::kClean);
    EXPECT_NE(help.out.find("Usage: quill-check"), std::string::npos);
}

}  // namespace
}  // namespace quill
