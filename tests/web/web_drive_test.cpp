#include "frontend/web/web_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "frontend/web/shared_show.h"

namespace quill::web {
namespace {

using testing_support::ScratchDirectory;
using Names = std::vector<std::string>;

TEST(WebDrive, AnUploadTakesItsDosNameAndReplacesThatFileInAnyCase) {
    ScratchDirectory upload, drive;
    drive.write("Show.Shw", "old");
    drive.write("OTHER.SCN", "kept");
    upload.write("show.shw", "new");

    EXPECT_EQ(placeUpload(upload / "show.shw", drive.path()), "SHOW.SHW is on drive C:");
    EXPECT_EQ(drive.names(), (Names{"OTHER.SCN", "SHOW.SHW"}));
    EXPECT_EQ(drive.read("SHOW.SHW"), "new");
    EXPECT_TRUE(upload.names().empty());

    upload.write("late.shw", "bytes");  // a drive that cannot take it: nothing stays behind
    EXPECT_THROW(placeUpload(upload / "late.shw", drive / "absent"),
                 std::filesystem::filesystem_error);
    EXPECT_TRUE(upload.names().empty());
}

TEST(WebDrive, AnUploadWithoutADosNameIsRefusedAndRemoved) {
    struct Case {
        std::string name;
        std::string why;
    };
    const std::string noDosName = "its name is no DOS name";
    for (const Case& c :
         {Case{"notes.text", noDosName}, Case{"my show.shw", noDosName},
          Case{"toolongname.shw", noDosName}, Case{"CON", "CON is the name of a device"},
          Case{"con.shw", "con is the name of a device"},
          Case{"LPT1.TXT", "LPT1 is the name of a device"}}) {
        SCOPED_TRACE(c.name);
        ScratchDirectory upload, drive;
        upload.write(c.name, "bytes");
        const std::string message = placeUpload(upload / c.name, drive.path());
        EXPECT_EQ(message.rfind(c.name + " is not put on drive C: " + c.why, 0), 0u) << message;
        EXPECT_TRUE(drive.names().empty());
        EXPECT_TRUE(upload.names().empty());
    }
}

TEST(WebDrive, ASharedLinksFilesGoToTheirDriveOnlyWhenEveryNameIsADosName) {
    struct Case {
        Names staged;
        std::string refusal;  // empty: placed
    };
    for (const Case& c : {Case{{"demo.shw", "MARK.PIC"}, ""},
                          Case{{"DEMO.SHW", "AUX.PIC"}, "AUX.PIC: AUX is the name of a device"},
                          Case{{"DEMO.SHW", "a b.pic"}, "a b.pic: its name is no DOS name"},
                          Case{{"DEMO.SHW", "demo.shw"}, "two of its files are named DEMO.SHW"}}) {
        SCOPED_TRACE(c.staged.back());
        ScratchDirectory staged, drive;
        for (const std::string& name : c.staged) staged.write(name, name);
        const auto refusal = placeSharedFiles(staged.path(), drive.path());
        if (c.refusal.empty()) {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
            EXPECT_EQ(drive.names(), (Names{"DEMO.SHW", "MARK.PIC"}));
            EXPECT_EQ(drive.read("DEMO.SHW"), "demo.shw");
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->rfind(c.refusal, 0), 0u) << *refusal;
            EXPECT_TRUE(drive.names().empty());
        }
        EXPECT_TRUE(staged.names().empty());
    }
}

// The demo drive's shows: DEMO.SHW loads MARK.PIC, STAGE.SCN and BOAT.PIC and links to
// PART2.SHW, which loads MARK.PIC again.
TEST(SharedShow, CarriesTheShowItsLinksAndTheirImagesOnce) {
    ScratchDirectory drive;
    for (const char* name : {"DEMO.SHW", "PART2.SHW", "MARK.PIC", "BOAT.PIC", "STAGE.SCN"})
        std::filesystem::copy_file(std::filesystem::path(QUIL_EXAMPLES_DIR) / name, drive / name);
    std::filesystem::rename(drive / "BOAT.PIC", drive / "boat.pic");  // found in any case
    drive.write("OTHER.SHW", "\" 0\"\r\n");                           // not named by the show
    drive.write("LOOP.SHW", "\" 2\"\r\n\"0\\O\\GONE.PIC\\A#1\"\r\n\"0\\L\\DEMO.SHW\"\r\n");

    const ShowFiles demo = sharedShowFiles(drive.path(), "DEMO.SHW");
    EXPECT_EQ(demo.unreadable, "");
    EXPECT_EQ(demo.files, (Names{"DEMO.SHW", "PART2.SHW", "MARK.PIC", "STAGE.SCN", "boat.pic"}));

    // A picture that is not there is left out; a link back to a show already taken is not
    // followed again.
    const ShowFiles loop = sharedShowFiles(drive.path(), "LOOP.SHW");
    EXPECT_EQ(loop.files,
              (Names{"LOOP.SHW", "DEMO.SHW", "PART2.SHW", "MARK.PIC", "STAGE.SCN", "boat.pic"}));

    const ShowFiles missing = sharedShowFiles(drive.path(), "ABSENT.SHW");
    EXPECT_TRUE(missing.files.empty());
    EXPECT_EQ(missing.unreadable, "File not found");
}

}  // namespace
}  // namespace quill::web
