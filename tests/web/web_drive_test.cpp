#include "frontend/web/web_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console_test_support.h"

namespace quill::web {
namespace {

using testing_support::ScratchDirectory;
using Names = std::vector<std::string>;

TEST(WebDrive, DemoFilesFillTheDriveWithoutReplacingTheUsersOwn) {
    ScratchDirectory demo, drive;
    demo.write("DEMO.SHW", "demo show");
    demo.write("TITLE.PIC", "demo picture");
    drive.write("demo.shw", "the user's show");  // the same DOS name in another case

    addDemoFiles(demo.path(), drive.path());
    EXPECT_EQ(drive.names(), (Names{"TITLE.PIC", "demo.shw"}));
    EXPECT_EQ(drive.read("demo.shw"), "the user's show");
    EXPECT_EQ(drive.read("TITLE.PIC"), "demo picture");

    addDemoFiles(demo.path(), drive.path());  // a second start changes nothing
    EXPECT_EQ(drive.names(), (Names{"TITLE.PIC", "demo.shw"}));
    EXPECT_NO_THROW(addDemoFiles(demo / "absent", drive.path()));
    EXPECT_EQ(drive.names(), (Names{"TITLE.PIC", "demo.shw"}));
}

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
    for (const std::string name : {"notes.text", "my show.shw", "toolongname.shw", "CON"}) {
        SCOPED_TRACE(name);
        ScratchDirectory upload, drive;
        upload.write(name, "bytes");
        const std::string message = placeUpload(upload / name, drive.path());
        EXPECT_EQ(message.rfind(name + " is not put on drive C:", 0), 0u) << message;
        EXPECT_TRUE(drive.names().empty());
        EXPECT_TRUE(upload.names().empty());
    }
}

}  // namespace
}  // namespace quill::web
